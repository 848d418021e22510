// The station announcement set: for each of the map's fixed stations and the start
// station, a chime with the station's own motif and a spoken-sounding call, in a higher
// and a lower voice; and two platform bells.
#include <array>
#include <string>

#include "content/sounds/SoundCache.h"
#include "content/sounds/SoundLibrary.h"
#include "content/sounds/SoundSynth.h"
#include "foundation/audio/CSoundManager.h"

namespace sounds {

namespace {

// A call of a few syllables: a buzzy voice through a soft filter, with a falling contour.
void AddCall(Buffer& b, float start, float pitch, int station) {
    const int syllables = 3 + station % 3;
    float at = start;
    for (int i = 0; i < syllables; ++i) {
        Tone t;
        t.wave = eWave::Saw;
        const float contour =
            1.0f + 0.12f * static_cast<float>((station + i * 2) % 3) - 0.05f * static_cast<float>(i);
        t.freq = pitch * contour;
        t.freqEnd = pitch * contour * 0.92f;
        t.start = at;
        t.length = i + 1 == syllables ? 0.3f : 0.16f;
        t.volume = 0.35f;
        t.attack = 0.02f;
        t.release = 0.06f;
        t.vibrato = 0.2f;
        Add(b, t);
        at += t.length + 0.04f;
    }
}

Buffer Announcement(int station, bool woman) {
    // Each station's motif: four steps of a pentatonic scale picked by its number.
    static constexpr int kScale[] = {0, 2, 4, 7, 9, 12, 14, 16};
    static constexpr std::array<std::array<int, 4>, 9> kMotifs = {{
        {0, 2, 4, 5},
        {4, 2, 0, 3},
        {1, 3, 5, 4},
        {5, 4, 2, 0},
        {2, 4, 3, 6},
        {3, 1, 2, 5},
        {0, 4, 5, 7},
        {6, 5, 3, 1},
        {0, 2, 4, 7},
    }};
    const int base = woman ? NoteNumber("C6") : NoteNumber("C5");
    Buffer b = Make(2.6f);
    float at = 0.0f;
    for (int step : kMotifs[static_cast<size_t>(station)]) {
        AddBell(b, Hz(base + kScale[step]), at, 0.3f, woman ? 4.0f : 3.0f);
        at += 0.18f;
    }
    AddCall(b, 1.0f, woman ? 230.0f : 125.0f, station);
    LowPass(b, woman ? 0.45f : 0.3f);
    Normalize(b, 0.85f);
    FadeEnds(b, 0.005f);
    return b;
}

Buffer PlatformBell() {
    Buffer b = Make(2.0f);
    Tone t;
    t.wave = eWave::Square;
    t.freq = 1250.0f;
    t.length = 2.0f;
    t.volume = 0.4f;
    t.attack = 0.005f;
    t.release = 0.1f;
    t.tremolo = 0.9f;
    t.tremoloHz = 18.0f;
    Add(b, t);
    LowPass(b, 0.25f);
    Normalize(b, 0.8f);
    return b;
}

Buffer DepartureChime() {
    Buffer b = Make(2.4f);
    float at = 0.0f;
    for (const char* n : {"E5", "G#5", "B5", "E6", "B5", "G#5"}) {
        AddBell(b, Hz(NoteNumber(n)), at, 0.3f, 3.0f);
        at += 0.2f;
    }
    Normalize(b, 0.8f);
    FadeEnds(b, 0.005f);
    return b;
}

ClipPtr Clip(std::string name, std::function<Buffer()> make) {
    const std::string clip = "announce/" + std::move(name);
    return engine::AudioClip::FromGenerator(clip, 1, Cached(clip, std::move(make)), false);
}

}  // namespace

std::vector<ClipPtr> MakeAnnouncements() {
    static constexpr const char* kStations[] = {"lundren", "solvane", "baskor",  "quentar", "korvela",
                                                "tamsir",  "hovrel",  "delvora", "start"};
    std::vector<ClipPtr> out;
    for (int i = 0; i < 9; ++i) {
        out.push_back(Clip(std::string(kStations[i]) + "_woman", [i] { return Announcement(i, true); }));
        out.push_back(Clip(std::string(kStations[i]) + "_man", [i] { return Announcement(i, false); }));
    }
    out.push_back(Clip("bell_01", PlatformBell));
    out.push_back(Clip("bell_02", DepartureChime));
    return out;
}

}  // namespace sounds
