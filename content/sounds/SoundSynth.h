#pragma once
// A small synthesiser for the game's sounds: tones with envelopes, noise, bells, drums, and
// a note sequencer for the tunes. Everything is mono at the device rate, made by code at
// start-up or when a tune is first played, so the game ships no sound files.
#include <cstdint>
#include <string_view>
#include <vector>

namespace sounds {

inline constexpr float kRate = 44100.0f;
using Buffer = std::vector<float>;

enum class eWave : std::int32_t { Sine, Square, Triangle, Saw, Noise };

struct Tone {
    eWave wave = eWave::Sine;
    float freq = 440.0f;
    float freqEnd = 0.0f;  // > 0: glides to this frequency over the tone
    float start = 0.0f;    // seconds
    float length = 0.2f;   // seconds
    float volume = 0.5f;
    float attack = 0.005f;  // seconds of linear rise
    float release = 0.03f;  // seconds of fall at the end
    float decay = 0.0f;     // > 0: exponential fall, per second
    float duty = 0.5f;      // square waves
    float vibrato = 0.0f;   // depth in semitones, at 5.5 Hz
    float tremolo = 0.0f;   // amplitude wobble depth 0..1
    float tremoloHz = 0.0f;
};

Buffer Make(float seconds);
float Seconds(const Buffer& b);
// Frequency of a note number (69 = A 440).
float Hz(int note);
// Note number of a name such as "C4", "F#5", "Bb3"; -1 for a rest or a bad name.
int NoteNumber(std::string_view name);

// Adds a tone; with wrap, whatever runs past the end goes on at the start (seamless loops).
void Add(Buffer& b, const Tone& t, bool wrap = false);
// A struck bell: inharmonic partials with long decays.
void AddBell(Buffer& b, float freq, float start, float volume, float decay, bool wrap = false);
// Drum voices.
void AddKick(Buffer& b, float start, float volume, bool wrap = false);
void AddSnare(Buffer& b, float start, float volume, bool wrap = false);
void AddHat(Buffer& b, float start, float volume, bool wrap = false);
// Adds part into b from at seconds on; what runs past the end of b is cut off.
void Mix(Buffer& b, const Buffer& part, float at = 0.0f);
// A one-pole low-pass over the whole buffer (0 < amount < 1; smaller is darker); with loop
// the buffer is filtered as if it repeated.
void LowPass(Buffer& b, float amount, bool loop = false);
// Scales the buffer so that its loudest sample is peak; fades the very ends of a one-shot.
void Normalize(Buffer& b, float peak);
void FadeEnds(Buffer& b, float seconds);

// A tune: chords, bass, a lead line and drums over a number of bars of four beats.
struct Song {
    float bpm = 120.0f;
    // Lead: "E5:1 G5:0.5 -:0.5 ..." (note or "-" for a rest, then its length in beats).
    std::string_view melody;
    eWave leadWave = eWave::Triangle;
    float leadVolume = 0.30f;
    float leadDecay = 0.0f;
    // One chord a bar: "C Am F G" (root with an optional "m" for minor, "7" for a seventh).
    std::string_view chords;
    float padVolume = 0.10f;
    float bassVolume = 0.22f;
    // Drums on eighth notes, one pattern a bar and repeated: k kick, s snare, h hat, x kick and hat.
    std::string_view drums;
    float drumVolume = 0.35f;
    int bars = 8;
    bool loop = true;
    float tail = 0.0f;  // seconds of ring-out after the last bar (jingles)
};

Buffer Render(const Song& song);

}  // namespace sounds
