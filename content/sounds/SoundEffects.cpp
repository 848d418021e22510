// Short interface and world effects. Each is made once when the sound manager is built;
// the two running sounds of the trains are seamless loops.
#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "content/sounds/SoundLibrary.h"
#include "content/sounds/SoundSynth.h"
#include "foundation/audio/CSoundManager.h"

namespace sounds {

namespace {

using ID = CSoundManager::eID;

// The common starting point for most tones here; callers adjust the returned tone before adding
// it.
Tone Blip(float freq, float start, float length, float volume, eWave wave = eWave::Sine) {
    Tone t;
    t.wave = wave;
    t.freq = freq;
    t.start = start;
    t.length = length;
    t.volume = volume;
    t.attack = 0.003f;
    // Caps the release at half the length so that a short note still has a body: 0.06 s gives
    // 0.03, while 0.2 s gets the full 0.04.
    t.release = std::min(0.04f, length * 0.5f);
    return t;
}

// Notes one after another, each ringing a little into the next.
Buffer Arpeggio(std::initializer_list<const char*> notes, float step, float ring, eWave wave, float decay) {
    // Sized so that the last note ends exactly with the buffer. Four notes with step 0.11 and ring
    // 0.35 need 0.79 s; the last starts at 0.33 and lasts 0.46.
    Buffer b = Make(step * static_cast<float>(notes.size()) + ring);
    float at = 0.0f;
    for (const char* n : notes) {
        Tone t = Blip(Hz(NoteNumber(n)), at, step + ring, 0.5f, wave);
        t.decay = decay;
        // Replaces the shorter release from Blip, so the overlapping tails fade more gently.
        t.release = 0.08f;
        Add(b, t);
        at += step;
    }
    return b;
}

// A tick that drops in pitch, as long as its buffer.
Buffer Touch() {
    Buffer b = Make(0.06f);
    Tone t = Blip(1500.0f, 0.0f, 0.06f, 0.6f);
    t.freqEnd = 1100.0f;
    t.decay = 50.0f;
    Add(b, t);
    return b;
}

Buffer Select() {
    Buffer b = Make(0.09f);
    Tone t = Blip(880.0f, 0.0f, 0.09f, 0.5f, eWave::Triangle);
    // Rises by half its frequency, a musical fifth, in contrast to the falling touch sound.
    t.freqEnd = 1320.0f;
    Add(b, t);
    return b;
}

Buffer RailSelect() {
    Buffer b = Make(0.14f);
    Add(b, Blip(1046.5f, 0.0f, 0.05f, 0.5f, eWave::Triangle));
    // Starts 0.02 s after the first note has ended, so the two are heard as separate taps.
    Add(b, Blip(1318.5f, 0.07f, 0.06f, 0.5f, eWave::Triangle));
    return b;
}

Buffer Ok() {
    Buffer b = Make(0.2f);
    Add(b, Blip(Hz(NoteNumber("E6")), 0.0f, 0.07f, 0.5f, eWave::Square));
    Tone t = Blip(Hz(NoteNumber("A6")), 0.07f, 0.13f, 0.5f, eWave::Square);
    t.decay = 12.0f;
    Add(b, t);
    // Filtering comes after both notes are in the buffer, so it softens the harsh square waves
    // together.
    LowPass(b, 0.3f);
    return b;
}

Buffer Ng() {
    Buffer b = Make(0.3f);
    // Two equal buzzes of 0.12 s with a gap of 0.02 s; the second ends at 0.26, inside the 0.3 s
    // buffer.
    for (float at : {0.0f, 0.14f}) {
        Tone t = Blip(180.0f, at, 0.12f, 0.5f, eWave::Square);
        t.duty = 0.4f;
        Add(b, t);
    }
    LowPass(b, 0.25f);
    return b;
}

Buffer No() {
    Buffer b = Make(0.28f);
    Add(b, Blip(Hz(NoteNumber("E4")), 0.0f, 0.11f, 0.5f, eWave::Triangle));
    // The lower second note ends at 0.13 + 0.15 = 0.28 s, the full buffer, so lengthening it means
    // lengthening the buffer too.
    Add(b, Blip(Hz(NoteNumber("C4")), 0.13f, 0.15f, 0.5f, eWave::Triangle));
    return b;
}

// The Velmo train's working engine: a low chug four times a second over a hum.
Buffer VelmoMove() {
    Buffer b = Make(1.0f);
    Tone hum = Blip(55.0f, 0.0f, 1.0f, 0.25f, eWave::Saw);
    // The hum must meet itself at the loop point: 55 Hz makes 55 whole cycles in 1 s, and with no
    // attack or release its level doesn't dip there. A new length or pitch should keep the cycle
    // count whole.
    hum.attack = hum.release = 0.0f;
    Add(b, hum, true);
    for (int i = 0; i < 4; ++i) {
        Tone chug;
        chug.wave = eWave::Noise;
        chug.start = 0.25f * static_cast<float>(i);
        chug.length = 0.2f;
        // Every other chug is weaker, which gives the engine a two-beat swing. The last one ends
        // at 0.95 s, before the loop point.
        chug.volume = i % 2 ? 0.35f : 0.5f;
        chug.attack = 0.01f;
        chug.decay = 18.0f;
        Add(b, chug, true);
    }
    LowPass(b, 0.12f, true);
    return b;
}

// Wheels over rail joints: the double clack of a bogie twice a second, over a rumble.
Buffer RailRun(float pitch) {
    Buffer b = Make(1.2f);
    Tone rumble;
    rumble.wave = eWave::Noise;
    rumble.length = 1.2f;
    rumble.volume = 0.12f;
    // No fades on the rumble, for the same reason as the hum in VelmoMove.
    rumble.attack = rumble.release = 0.0f;
    Add(b, rumble, true);
    // Pairs 0.12 s apart, repeating every 0.6 s. The loop of 1.2 s holds exactly two pairs, so the
    // next pass continues the rhythm; the length and these times must change together.
    for (float at : {0.0f, 0.12f, 0.6f, 0.72f}) {
        // pitch scales the clack alone; the rumble and the noise tick keep their sound.
        Tone clack = Blip(320.0f * pitch, at, 0.06f, 0.45f, eWave::Square);
        clack.freqEnd = 180.0f * pitch;
        clack.decay = 60.0f;
        Add(b, clack, true);
        Tone tick;
        tick.wave = eWave::Noise;
        tick.start = at;
        tick.length = 0.04f;
        tick.volume = 0.4f;
        tick.attack = 0.0005f;
        tick.decay = 90.0f;
        Add(b, tick, true);
    }
    LowPass(b, 0.3f, true);
    return b;
}

Buffer Whistle() {
    Buffer b = Make(1.0f);
    // Two pitches about a major third apart sound together. They stop at 0.9 s, leaving a short
    // silence at the end of the buffer.
    for (float f : {740.0f, 932.0f}) {
        Tone t = Blip(f, 0.0f, 0.9f, 0.3f, eWave::Triangle);
        t.attack = 0.05f;
        t.release = 0.2f;
        t.vibrato = 0.1f;
        Add(b, t);
    }
    return b;
}

Buffer Alarm(int beeps, float high, float low, float step) {
    Buffer b = Make(step * static_cast<float>(beeps));
    for (int i = 0; i < beeps; ++i) {
        // Even beeps take the high pitch and odd ones the low; passing the same value twice gives
        // a single-pitch alarm. Each beep fills 0.9 of its step, so a step of 0.2 s is 0.18 of
        // sound and 0.02 of silence.
        Tone t = Blip(i % 2 ? low : high, step * static_cast<float>(i), step * 0.9f, 0.45f, eWave::Square);
        Add(b, t);
    }
    LowPass(b, 0.35f);
    return b;
}

Buffer Thunk(float freq, float length) {
    Buffer b = Make(length);
    Tone t = Blip(freq, 0.0f, length, 0.6f, eWave::Sine);
    // The body falls to 0.6 of its pitch, so 300 Hz ends at 180. The 0.03 s noise burst added
    // below gives the hard contact at the start.
    t.freqEnd = freq * 0.6f;
    t.decay = 25.0f;
    Add(b, t);
    Tone n;
    n.wave = eWave::Noise;
    n.length = 0.03f;
    n.volume = 0.3f;
    n.attack = 0.0005f;
    n.decay = 80.0f;
    Add(b, n);
    LowPass(b, 0.4f);
    return b;
}

Buffer ClickClack() {
    Buffer b = Make(0.18f);
    Mix(b, Thunk(520.0f, 0.07f));
    // The second, lower hit starts 0.02 s after the first has ended and is over at 0.16 s. Each
    // Thunk arrives already filtered, so the mix needs no filter.
    Mix(b, Thunk(430.0f, 0.07f), 0.09f);
    return b;
}

Buffer Sweep(float from, float to, float length, float volume, float brightness) {
    Buffer b = Make(length);
    Tone n;
    n.wave = eWave::Noise;
    n.length = length;
    n.volume = volume;
    // Rise and fall scale with the length: 0.3 of it to swell, 0.5 to fade and the 0.2 between at
    // full level.
    n.attack = length * 0.3f;
    n.release = length * 0.5f;
    Add(b, n);
    // The filter opens or closes along the sweep.
    float y = 0.0f;
    // The filter is written out here because its strength changes with each sample; y carries its
    // state from one sample to the next. An empty buffer skips the loop, so the division by its
    // size isn't reached.
    for (size_t i = 0; i < b.size(); ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(b.size());
        // A larger value lets more treble through. The rail erase sound goes from 0.6 to 0.05 and
        // grows dull; the wind goes from 0.05 to 0.2 at brightness 0.5, which is 0.025 to 0.1, and
        // opens slightly. The limits keep the filter from freezing at 0 or ceasing to smooth near
        // 1.
        const float a = std::clamp((from + (to - from) * k) * brightness, 0.01f, 0.9f);
        y += a * (b[i] - y);
        b[i] = y;
    }
    return b;
}

Buffer Chime(std::initializer_list<const char*> notes, float step, float decay) {
    // The extra 1.2 s is room for the last bell to ring out. Three notes at 0.15 give 1.65 s, and
    // the last, struck at 0.3, has 1.35 s left.
    Buffer b = Make(step * static_cast<float>(notes.size()) + 1.2f);
    float at = 0.0f;
    for (const char* n : notes) {
        AddBell(b, Hz(NoteNumber(n)), at, 0.4f, decay);
        at += step;
    }
    return b;
}

Buffer Birds() {
    Buffer b = Make(1.6f);
    // Three chirps close together, a pause, then two more. The loop below counts to 5, so it must
    // change along with this list.
    const float starts[] = {0.05f, 0.2f, 0.33f, 0.9f, 1.02f};
    for (int i = 0; i < 5; ++i) {
        // The two remainders vary the start and end pitches on different cycles, so neighbouring
        // chirps differ though nothing is random.
        Tone t = Blip(2800.0f + 300.0f * static_cast<float>(i % 3), starts[i], 0.09f, 0.3f);
        t.freqEnd = 3600.0f + 200.0f * static_cast<float>(i % 2);
        t.vibrato = 0.6f;
        Add(b, t);
    }
    return b;
}

Buffer Coin() {
    Buffer b = Make(0.4f);
    Tone a = Blip(Hz(NoteNumber("B5")), 0.0f, 0.08f, 0.45f, eWave::Square);
    a.duty = 0.25f;
    Add(b, a);
    // Begins the moment the first note ends and rings to the end of the 0.4 s buffer.
    Tone c = Blip(Hz(NoteNumber("E6")), 0.08f, 0.32f, 0.45f, eWave::Square);
    c.duty = 0.25f;
    c.decay = 9.0f;
    Add(b, c);
    LowPass(b, 0.4f);
    return b;
}

Buffer Register() {
    Buffer b = Make(0.7f);
    Mix(b, Thunk(200.0f, 0.1f));
    // The first bell starts as the drawer thud ends, and the second follows 0.06 s later while the
    // first still rings.
    AddBell(b, Hz(NoteNumber("E6")), 0.1f, 0.35f, 6.0f);
    AddBell(b, Hz(NoteNumber("G#6")), 0.16f, 0.3f, 6.0f);
    return b;
}

Buffer Hammer() {
    Buffer b = Make(0.5f);
    for (float at : {0.0f, 0.16f, 0.32f})
        Mix(b, Thunk(700.0f, 0.08f), at);
    return b;
}

Buffer Firework(bool crackle) {
    Buffer b = Make(crackle ? 1.0f : 1.3f);
    if (!crackle) {
        Tone up = Blip(600.0f, 0.0f, 0.5f, 0.2f, eWave::Sine);
        up.freqEnd = 1800.0f;
        Add(b, up);
        // The bang starts at 0.5 s, just as the rising whistle ends, and its 0.8 s fill the rest
        // of the 1.3 s buffer; the kick adds weight to it.
        Tone boom;
        boom.wave = eWave::Noise;
        boom.start = 0.5f;
        boom.length = 0.8f;
        boom.volume = 0.7f;
        boom.attack = 0.002f;
        boom.decay = 6.0f;
        Add(b, boom);
        AddKick(b, 0.5f, 0.8f);
        LowPass(b, 0.2f);
    } else {
        for (int i = 0; i < 24; ++i) {
            Tone pop;
            pop.wave = eWave::Noise;
            // The remainder shifts each pop by 0, 0.013 or 0.026 s so that the crackle isn't an
            // even rattle, yet is the same every time. The last starts at 0.92 + 0.026 = 0.946 and
            // ends at 0.976, inside the buffer.
            pop.start = 0.04f * static_cast<float>(i) + 0.013f * static_cast<float>((i * 7) % 3);
            pop.length = 0.03f;
            // Fades from 0.5 to 0.155 over the 24 pops. Beyond 34 pops this would turn negative.
            pop.volume = 0.5f - 0.015f * static_cast<float>(i);
            pop.attack = 0.0005f;
            pop.decay = 120.0f;
            Add(b, pop);
        }
    }
    return b;
}

Buffer Horn() {
    Buffer b = Make(1.1f);
    for (const char* n : {"A4", "C#5"}) {
        Tone t = Blip(Hz(NoteNumber(n)), 0.0f, 0.7f, 0.3f, eWave::Saw);
        t.attack = 0.03f;
        t.release = 0.1f;
        Add(b, t);
    }
    LowPass(b, 0.15f);
    // Added after the low-pass so that the bell stays bright over the muffled horn.
    AddBell(b, Hz(NoteNumber("E6")), 0.7f, 0.3f, 5.0f);
    return b;
}

Buffer Season(std::initializer_list<const char*> notes, eWave wave, float step, bool bells) {
    // With bells set, the wave doesn't shape the notes; it still decides whether the filter below
    // runs.
    Buffer b = bells ? Chime(notes, step, 3.5f) : Arpeggio(notes, step, 0.5f, wave, 3.0f);
    if (wave == eWave::Square) LowPass(b, 0.3f);
    return b;
}

struct Effect {
    ID id;
    const char* name;
    // Playback level, kept apart from the samples because MakeEffects brings every clip to the
    // same peak.
    float volume;
    std::function<Buffer()> make;
};

// The entries should stand in the order of their id values, since MakeEffects compares each id
// with its position. Insert a new effect at the place its id has in the enum.
std::vector<Effect> Table() {
    return {
        {ID::START, "start", 0.9f,
         [] {
             return Arpeggio({"C5", "E5", "G5", "C6"}, 0.11f, 0.35f, eWave::Square, 4.0f);
         }},
        {ID::GAMEEND, "gameend", 0.9f,
         [] {
             return Arpeggio({"G5", "C5"}, 0.18f, 0.4f, eWave::Triangle, 3.0f);
         }},
        {ID::GOAL, "goal", 0.9f,
         [] {
             return Arpeggio({"G5", "B5", "D6", "G6"}, 0.1f, 0.6f, eWave::Square, 2.5f);
         }},
        {ID::TOUCH, "touch", 0.8f, Touch},
        {ID::SELECT, "select", 0.8f, Select},
        {ID::RAILSELECT, "railselect", 0.8f, RailSelect},
        {ID::OK, "ok", 0.8f, Ok},
        {ID::NG, "ng", 0.8f, Ng},
        {ID::VELMO_MOVE, "velmo_move", 0.45f, VelmoMove},
        {ID::PASSENGER_MOVE, "passenger_move", 0.4f, [] { return RailRun(1.0f); }},
        {ID::SPECIAL_MOVE, "special_move", 0.6f, Whistle},
        {ID::ATS, "ats", 0.9f, [] { return Alarm(6, 880.0f, 660.0f, 0.2f); }},
        {ID::WARRNING, "warrning", 0.8f, [] { return Alarm(3, 988.0f, 988.0f, 0.2f); }},
        {ID::_RAILSET, "railset_soft", 0.7f, [] { return Thunk(300.0f, 0.12f); }},
        {ID::RAILERASE, "railerase", 0.7f, [] { return Sweep(0.6f, 0.05f, 0.25f, 0.6f, 1.0f); }},
        {ID::STAITION_SML, "station_sml", 0.8f,
         [] {
             return Chime({"E5", "A5"}, 0.15f, 4.0f);
         }},
        {ID::STAITION_BIG, "station_big", 0.8f,
         [] {
             return Chime({"C5", "E5", "G5"}, 0.15f, 3.5f);
         }},
        {ID::STAITION_SML_ERASE, "station_sml_erase", 0.7f,
         [] {
             // The erase sounds play the building notes backwards and die away faster.
             return Chime({"A5", "E5"}, 0.15f, 5.0f);
         }},
        {ID::STAITION_BIG_ERASE, "station_big_erase", 0.7f,
         [] {
             return Chime({"G5", "E5", "C5"}, 0.15f, 4.5f);
         }},
        {ID::ENV0, "env_birds", 0.5f, Birds},
        {ID::ENV1, "env_wind", 0.5f, [] { return Sweep(0.05f, 0.2f, 1.5f, 0.7f, 0.5f); }},
        {ID::MATERIALGET, "materialget", 0.8f,
         [] {
             return Arpeggio({"C6", "E6", "G6", "C7"}, 0.06f, 0.25f, eWave::Triangle, 6.0f);
         }},
        {ID::HIDDEN_POPUP, "hidden_popup", 0.8f,
         [] {
             return Chime({"F#5", "C#6"}, 0.2f, 2.5f);
         }},
        {ID::HIDDEN_SHOW, "hidden_show", 0.8f,
         [] {
             return Arpeggio({"D5", "F#5", "A5", "C#6", "E6", "A6"}, 0.08f, 0.8f, eWave::Sine, 2.0f);
         }},
        {ID::TRAIN_CHANGE, "train_change", 0.8f,
         [] {
             Buffer b = Thunk(240.0f, 0.15f);
             // The thunk is only 0.15 s long, so the buffer is extended with silence to 0.6 s;
             // otherwise the bell at 0.12 would have almost no room.
             b.resize(static_cast<size_t>(0.6f * kRate));
             AddBell(b, Hz(NoteNumber("A5")), 0.12f, 0.3f, 6.0f);
             return b;
         }},
        {ID::CITY_BUILD, "city_build", 0.6f, Hammer},
        {ID::CITY_LVUP, "city_lvup", 0.7f,
         [] {
             return Arpeggio({"G5", "C6", "E6", "G6"}, 0.08f, 0.4f, eWave::Square, 4.0f);
         }},
        {ID::FIREWORKS1, "fireworks1", 0.8f, [] { return Firework(false); }},
        {ID::FIREWORKS2, "fireworks2", 0.7f, [] { return Firework(true); }},
        {ID::RAILSET, "railset", 0.7f, ClickClack},
        {ID::MOENY, "money", 0.7f, Coin},
        {ID::MONEY_DAYCLOSE, "money_dayclose", 0.8f, Register},
        {ID::EXP, "exp", 0.7f,
         [] {
             return Arpeggio({"A5", "E6"}, 0.05f, 0.2f, eWave::Sine, 8.0f);
         }},
        {ID::SPTRAIN_GOAL, "sptrain_goal", 0.9f, Horn},
        {ID::PAGE, "page", 0.6f, [] { return Sweep(0.1f, 0.7f, 0.15f, 0.6f, 1.0f); }},
        {ID::NO, "no", 0.8f, No},
        {ID::MENUOPEN, "menuopen", 0.6f, [] { return Sweep(0.05f, 0.5f, 0.2f, 0.6f, 1.0f); }},
        {ID::SPRING, "spring", 0.8f,
         [] {
             return Season({"C5", "D5", "E5", "G5", "A5"}, eWave::Triangle, 0.12f, false);
         }},
        {ID::SUMMER, "summer", 0.8f,
         [] {
             return Season({"G5", "B5", "D6", "G6"}, eWave::Square, 0.1f, false);
         }},
        {ID::AUTUM, "autum", 0.8f,
         [] {
             return Season({"A4", "C5", "E5", "D5"}, eWave::Triangle, 0.16f, false);
         }},
        {ID::WINTER, "winter", 0.8f,
         [] {
             return Season({"E6", "B5", "G#5", "E5"}, eWave::Sine, 0.18f, true);
         }},
    };
}

}  // namespace

EffectSet MakeEffects() {
    // Clips, volumes and ids are parallel lists: one index refers to the same effect in all three,
    // so every pass must add to each.
    EffectSet set;
    for (const Effect& e : Table()) {
        // The generator keeps its own copy, because the table is a temporary that is gone once
        // this loop ends.
        auto make = e.make;
        const bool loop = e.id == ID::VELMO_MOVE || e.id == ID::PASSENGER_MOVE;
        set.clips.push_back(engine::AudioClip::FromGenerator(
            std::string("se/") + e.name, 1,
            [make, loop] {
                Buffer b = make();
                // Levels the peak first, then fades the ends to prevent clicks. The two running
                // sounds skip the fade, which would be heard as a dip at each repeat.
                Normalize(b, 0.9f);
                if (!loop) FadeEnds(b, 0.002f);
                return b;
            },
            true));
        set.volumes.push_back(e.volume);
        // Checked before the id is added, so the size is still this entry's index: the third
        // effect must have id 2. One mismatch clears the flag for the whole set, telling the user
        // of the set that an id can't serve directly as an index.
        if (static_cast<int>(e.id) != static_cast<int>(set.ids.size())) set.inOrder = false;
        set.ids.push_back(static_cast<int>(e.id));
    }
    return set;
}

}  // namespace sounds
