/*
 * Turns tone settings and text scores into mono sample buffers. Make fixes the length first, since
 * the voices add onto samples already there and never grow the buffer. Render splits a song's
 * strings into words, turns them into tones timed in seconds, and sends these to Add directly or
 * through the drum voices. The wrap flag travels down through these calls and decides whether
 * sound past the end is carried to the start or cut. LowPass, Normalize and FadeEnds rework a
 * finished mix in place, so they belong after the last voice.
 */
#include "content/sounds/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

namespace sounds {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Noise from a fixed generator, so every build makes the same sounds.
struct Noise {
    // Unsigned, so the multiply in Next wraps at 32 bits by definition instead of overflowing.
    std::uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        // The shift keeps the top 24 bits, which a float holds exactly: 0 gives -1, 8388608 gives
        // 0, and the largest value stays just under 1.
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
};

// A sine table with linear steps: far cheaper than sin() per sample and inaudibly different.
float TableSine(float p) {
    constexpr int kSize = 4096;
    static const auto table = [] {
        // One entry more than kSize, so the read of entry i + 1 stays inside the table at the last
        // step.
        std::vector<float> t(kSize + 1);
        for (int i = 0; i <= kSize; ++i)
            t[static_cast<size_t>(i)] = std::sin(kTau * static_cast<float>(i) / kSize);
        return t;
    }();
    const float x = p * kSize;
    // p must lie in 0..1. At exactly 1, x is 4096; the clamp holds i at 4095 and f becomes 1,
    // which lands on the last entry.
    const auto i = std::min(static_cast<int>(x), kSize - 1);
    const float f = x - static_cast<float>(i);
    return table[static_cast<size_t>(i)] +
           f * (table[static_cast<size_t>(i) + 1] - table[static_cast<size_t>(i)]);
}

float WaveAt(eWave wave, float phase, float duty, Noise& noise) {
    const float p = phase - std::floor(phase);
    switch (wave) {
        case eWave::Sine:
            return TableSine(p);
        case eWave::Square:
            return p < duty ? 1.0f : -1.0f;
        case eWave::Triangle:
            // Climbs from -1 to 1 over the first half and back over the second, so p = 0.25 and p
            // = 0.75 both give 0.
            return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
        case eWave::Saw:
            return 2.0f * p - 1.0f;
        case eWave::Noise:
            // Ignores the phase and moves the generator on by one step per call, so a noise tone's
            // freq does not set a pitch.
            return noise.Next();
    }
    return 0.0f;
}

void Put(Buffer& b, long long i, float v, bool wrap) {
    const auto n = static_cast<long long>(b.size());
    // Has to come before the modulo, which would divide by zero on an empty buffer.
    if (n == 0) return;
    if (wrap) i %= n;
    if (i >= 0 && i < n) b[static_cast<size_t>(i)] += v;
}

// The words are views into text, not copies, so text must outlive them. Bar signs only separate
// words, and nothing checks that the beats between two of them add up.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '|'))
            ++i;
        size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\n' && text[j] != '|')
            ++j;
        // Separators at the end of the text leave j equal to i, and this test keeps an empty word
        // out of the list.
        if (j > i) out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

}  // namespace

Buffer Make(float seconds) {
    return Buffer(static_cast<size_t>(std::max(seconds, 0.0f) * kRate), 0.0f);
}

float Seconds(const Buffer& b) {
    return static_cast<float>(b.size()) / kRate;
}

float Hz(int note) {
    // Twelve steps double the frequency: note 81 gives 880 and note 57 gives 220.
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

int NoteNumber(std::string_view name) {
    if (name.empty() || name == "-") return -1;
    // Semitones above C, because octave numbers change at C and not at A.
    static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return -1;
    int note = kSteps[letter - 'A'];
    size_t i = 1;
    if (i < name.size() && name[i] == '#')
        note += 1, ++i;
    else if (i < name.size() && name[i] == 'b')
        note -= 1, ++i;
    // The octave is a single digit from 0 to 8 and is required. Characters after it are not looked
    // at.
    if (i >= name.size() || name[i] < '0' || name[i] > '8') return -1;
    const int octave = name[i] - '0';
    // A4 gives 12 * 5 + 9 = 69, and Cb4 gives 59, the same as B3. The lowest result is 11 for Cb0,
    // so -1 cannot be mistaken for a note.
    return 12 * (octave + 1) + note;
}

void Add(Buffer& b, const Tone& t, bool wrap) {
    const auto first = static_cast<long long>(t.start * kRate);
    const auto count = static_cast<long long>(t.length * kRate);
    const auto n = static_cast<long long>(b.size());
    if (count <= 0 || n == 0) return;
    // Seeded from the tone's place and frequency, so a repeated render gives identical noise while
    // hits at different starts get different noise.
    Noise noise{static_cast<std::uint32_t>(first * 2654435761u + static_cast<long long>(t.freq))};
    // Glides and decays step by a fixed factor per sample rather than a power per sample.
    const double glide =
        t.freqEnd > 0.0f ? std::pow(static_cast<double>(t.freqEnd) / t.freq, 1.0 / count) : 1.0;
    // Multiplying by this factor once per sample leaves exp(-decay) after one second.
    const double fall = t.decay > 0.0f ? std::exp(-static_cast<double>(t.decay) / kRate) : 1.0;
    const long long attack = static_cast<long long>(t.attack * kRate);
    const long long release = static_cast<long long>(t.release * kRate);
    double freq = t.freq;
    double decay = 1.0;
    double phase = 0.0;
    for (long long k = 0; k < count; ++k) {
        double f = freq;
        if (t.vibrato > 0.0f) {
            const double s = static_cast<double>(k) / kRate;
            // Bends a copy of the frequency, so the wobble swings around the glide and does not
            // build up in freq.
            f *= std::exp2(t.vibrato * std::sin(kTau * 5.5 * s) / 12.0);
        }
        phase += f / kRate;
        // Keeps the phase small, so turning it into a float for WaveAt loses no precision late in
        // a long tone.
        if (phase >= 1.0) phase -= std::floor(phase);
        double env = decay;
        // k < attack can only hold when attack is above zero, so the division needs no check of
        // its own; the release below works the same way. In a short tone the two ramps may
        // overlap, and their factors multiply.
        if (k < attack) env *= static_cast<double>(k) / static_cast<double>(attack);
        const long long left = count - k;
        if (left < release) env *= static_cast<double>(left) / static_cast<double>(release);
        if (t.tremolo > 0.0f) {
            const double s = static_cast<double>(k) / kRate;
            // The factor swings between 1 and 1 - tremolo, so the wobble only ever lowers the
            // level.
            env *= 1.0 - t.tremolo * 0.5 * (1.0 + std::sin(kTau * t.tremoloHz * s));
        }
        long long i = first + k;
        if (wrap) i %= n;
        // A tone that starts before zero loses its early samples but still glides and decays
        // through them. Without wrap, nothing after the end can land, so the loop stops there.
        if (i >= 0 && i < n)
            b[static_cast<size_t>(i)] +=
                static_cast<float>(t.volume * env) * WaveAt(t.wave, static_cast<float>(phase), t.duty, noise);
        else if (!wrap && i >= n)
            break;
        freq *= glide;
        decay *= fall;
    }
}

void AddBell(Buffer& b, float freq, float start, float volume, float decay, bool wrap) {
    static constexpr float kPartials[][2] = {
        {1.0f, 1.0f}, {2.0f, 0.5f}, {2.76f, 0.35f}, {5.40f, 0.2f}, {8.93f, 0.1f}};
    for (const auto& [ratio, level] : kPartials) {
        Tone t;
        t.freq = freq * ratio;
        t.start = start;
        // 6 / decay lets the lowest partial fall to about e^-6 of its level: a decay of 3 gives 2
        // seconds. Slower bells stop at 4 seconds, and the release takes away what is left.
        t.length = std::min(6.0f / decay, 4.0f);
        t.volume = volume * level;
        t.attack = 0.002f;
        t.release = 0.05f;
        // Higher partials die sooner: ratio 1 keeps the given decay, while ratio 5.40 falls 2.76
        // times as fast.
        t.decay = decay * (0.6f + 0.4f * ratio);
        Add(b, t, wrap);
    }
}

void AddKick(Buffer& b, float start, float volume, bool wrap) {
    Tone t;
    t.freq = 130.0f;
    // The quick drop in pitch gives the thump; at a steady frequency this would be a plain low
    // note.
    t.freqEnd = 42.0f;
    t.start = start;
    t.length = 0.22f;
    t.volume = volume;
    t.attack = 0.001f;
    t.decay = 14.0f;
    Add(b, t, wrap);
}

void AddSnare(Buffer& b, float start, float volume, bool wrap) {
    Tone body;
    body.freq = 190.0f;
    body.freqEnd = 150.0f;
    body.start = start;
    body.length = 0.12f;
    body.volume = volume * 0.5f;
    body.attack = 0.001f;
    body.decay = 25.0f;
    Add(b, body, wrap);
    // Copies the body to share its start and attack. The pitch fields come along too but do not
    // shape noise, apart from freq going into the seed.
    Tone rattle = body;
    rattle.wave = eWave::Noise;
    rattle.length = 0.16f;
    rattle.volume = volume * 0.45f;
    rattle.decay = 22.0f;
    Add(b, rattle, wrap);
}

void AddHat(Buffer& b, float start, float volume, bool wrap) {
    // Noise minus its own smoothed copy keeps only the hiss.
    Buffer hiss = Make(0.05f);
    Tone t;
    t.wave = eWave::Noise;
    t.length = 0.05f;
    t.volume = volume;
    t.attack = 0.0005f;
    t.decay = 70.0f;
    // Built at time zero in its own buffer, so the filter below sees only this hat and not the
    // rest of the mix. It also means that hats share the same noise, whatever their start.
    Add(hiss, t);
    float low = 0.0f;
    const auto first = static_cast<long long>(start * kRate);
    for (size_t i = 0; i < hiss.size(); ++i) {
        low += 0.35f * (hiss[i] - low);
        Put(b, first + static_cast<long long>(i), 0.6f * (hiss[i] - low), wrap);
    }
}

void Mix(Buffer& b, const Buffer& part, float at) {
    // at must not be negative, as the offset is unsigned.
    const auto off = static_cast<size_t>(at * kRate);
    for (size_t i = 0; i < part.size() && off + i < b.size(); ++i)
        b[off + i] += part[i];
}

void LowPass(Buffer& b, float amount, bool loop) {
    float y = 0.0f;
    // A loop's filter starts from where its end leaves it, so the seam stays smooth.
    if (loop)
        for (float s : b)
            y += amount * (s - y);
    // With amount 0.25, a jump from 0 to 1 comes out as 0.25, then 0.4375, and so on towards 1.
    for (float& s : b) {
        y += amount * (s - y);
        s = y;
    }
}

void Normalize(Buffer& b, float peak) {
    float top = 0.0f;
    for (float s : b)
        top = std::max(top, std::fabs(s));
    // A silent or empty buffer has no peak to scale by and is left as it is.
    if (top <= 0.0f) return;
    const float k = peak / top;
    for (float& s : b)
        s *= k;
}

void FadeEnds(Buffer& b, float seconds) {
    // Capped at half the buffer so the two ramps cannot overlap. The first and last samples become
    // exactly zero.
    const auto n = std::min(b.size() / 2, static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(n);
        b[i] *= k;
        b[b.size() - 1 - i] *= k;
    }
}

Buffer Render(const Song& song) {
    const float beat = 60.0f / song.bpm;
    const float bar = 4.0f * beat;
    // At 120 bpm a bar is 2 seconds, so eight bars make 16. A looping song should keep tail at 0,
    // or the repeat comes late by that much.
    Buffer b = Make(bar * static_cast<float>(song.bars) + song.tail);
    const bool wrap = song.loop;

    // Chords: a soft pad and a bass on the root, one chord a bar, cycling.
    const auto chords = Words(song.chords);
    for (int i = 0; i < song.bars && !chords.empty(); ++i) {
        const std::string_view c = chords[static_cast<size_t>(i) % chords.size()];
        // The second character belongs to the root only if it is a sharp or flat: "Bb7" splits
        // into "Bb" and "7", "Am" into "A" and "m".
        std::string rootName(c.substr(0, c.size() > 1 && (c[1] == '#' || c[1] == 'b') ? 2 : 1));
        const std::string_view quality = c.substr(rootName.size());
        const int root = NoteNumber(rootName + "3");
        // An unreadable root leaves its bar without pad and bass but still uses up its place in
        // the cycle.
        if (root < 0) continue;
        const bool minor = !quality.empty() && quality[0] == 'm';
        // Root, third and fifth in semitones: "Am" gives 57, 60 and 64. A 7 adds the note ten
        // steps above the root.
        std::vector<int> notes = {root, root + (minor ? 3 : 4), root + 7};
        if (quality.find('7') != std::string_view::npos) notes.push_back(root + 10);
        const float at = static_cast<float>(i) * bar;
        for (int n : notes) {
            Tone pad;
            pad.wave = eWave::Triangle;
            pad.freq = Hz(n + 12);
            pad.start = at;
            pad.length = bar;
            pad.volume = song.padVolume;
            pad.attack = 0.08f;
            pad.release = 0.15f;
            Add(b, pad, wrap);
        }
        for (int k = 0; k < 4; ++k) {
            Tone bass;
            bass.wave = eWave::Triangle;
            // The bass plays the root an octave down on each beat, except the third beat, which
            // takes the fifth.
            bass.freq = Hz(root - 12 + (k == 2 ? 7 : 0));
            bass.start = at + static_cast<float>(k) * beat;
            bass.length = beat * 0.9f;
            bass.volume = song.bassVolume;
            bass.attack = 0.004f;
            bass.release = 0.05f;
            bass.decay = 2.0f;
            Add(b, bass, wrap);
        }
    }

    // Lead line.
    float t = 0.0f;
    for (std::string_view w : Words(song.melody)) {
        const size_t colon = w.find(':');
        // A word without a colon lasts one beat. The length is copied to a string because strtof
        // needs a terminated one, which a view does not promise.
        const float beats = colon == std::string_view::npos
                                ? 1.0f
                                : std::strtof(std::string(w.substr(colon + 1)).c_str(), nullptr);
        const int note = NoteNumber(w.substr(0, colon));
        if (note >= 0) {
            Tone lead;
            lead.wave = song.leadWave;
            lead.freq = Hz(note);
            lead.start = t;
            lead.length = beats * beat * 0.95f;
            lead.volume = song.leadVolume;
            lead.attack = 0.01f;
            lead.release = 0.06f;
            lead.decay = song.leadDecay;
            lead.vibrato = beats >= 1.5f ? 0.15f : 0.0f;
            lead.duty = 0.3f;
            Add(b, lead, wrap);
        }
        // Runs for rests and bad names as well, so a mistyped note leaves a gap and the later
        // notes stay in time.
        t += beats * beat;
    }

    // Drums.
    const auto patterns = Words(song.drums);
    for (int i = 0; i < song.bars && !patterns.empty(); ++i) {
        const std::string_view p = patterns[static_cast<size_t>(i) % patterns.size()];
        // The characters share the bar evenly, so eight make eighth notes and sixteen make
        // sixteenths. Characters past the sixteenth are not played but still narrow the spacing.
        for (size_t step = 0; step < p.size() && step < 16; ++step) {
            const float at =
                static_cast<float>(i) * bar + static_cast<float>(step) * bar / static_cast<float>(p.size());
            switch (p[step]) {
                case 'k':
                    AddKick(b, at, song.drumVolume, wrap);
                    break;
                case 's':
                    AddSnare(b, at, song.drumVolume * 0.8f, wrap);
                    break;
                case 'h':
                    AddHat(b, at, song.drumVolume * 0.35f, wrap);
                    break;
                case 'x':
                    AddKick(b, at, song.drumVolume, wrap);
                    AddHat(b, at, song.drumVolume * 0.35f, wrap);
                    break;
                default:
                    break;
            }
        }
    }
    // The sum is not limited and may go beyond 1, so the caller has to set the final level.
    return b;
}

}  // namespace sounds
