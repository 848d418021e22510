// The music: looping tunes for the title, the menu, the two stage themes and the riding
// view, a drum roll, and the jingles. Tunes are made when first played and dropped when
// they stop, so only the music that plays takes memory.
#include <string>

#include "content/sounds/SoundCache.h"
#include "content/sounds/SoundLibrary.h"
#include "content/sounds/SoundSynth.h"
#include "foundation/audio/CSoundManager.h"

namespace sounds {

namespace {

Song Title() {
    Song s;
    s.bpm = 96.0f;
    // Adjacent literals join without a space, so the bar sign closing a line keeps its last note
    // apart from the next one. The Song only views this text, which is fine for literals because
    // they live for the whole run.
    s.melody =
        "E5:1 G5:1 C6:2 | B5:1 A5:1 G5:2 | A5:1 C6:1 E6:1.5 D6:0.5 | C6:1 A5:1 F5:2 |"
        "E5:1 G5:1 C6:1.5 D6:0.5 | B5:1 G5:1 D6:2 | C6:1 A5:1 F5:1 A5:1 | E5:1 D5:1 C5:2";
    s.leadWave = eWave::Sine;
    s.leadVolume = 0.32f;
    // A one-beat note sounds for about 0.59 seconds here and falls to roughly half its level
    // before the release.
    s.leadDecay = 1.2f;
    s.chords = "C G Am F C G F C";
    s.padVolume = 0.08f;
    s.bassVolume = 0.16f;
    return s;
}

Song Menu() {
    Song s;
    s.bpm = 108.0f;
    s.melody =
        "F5:0.5 A5:0.5 C6:1 A5:1 F5:1 | G5:0.5 A5:0.5 G5:1 E5:1 C5:1 | D5:0.5 F5:0.5 A5:1 D6:1 C6:1 |"
        "Bb5:1.5 A5:0.5 G5:2 | F5:0.5 A5:0.5 C6:1 F6:1 E6:1 | D6:1 C6:1 G5:2 | Bb5:1 A5:1 G5:1 F5:1 |"
        "E5:1 G5:1 C6:2";
    s.leadWave = eWave::Square;
    // A square wave sounds much louder than a sine or triangle of the same peak, hence the lower
    // figure.
    s.leadVolume = 0.14f;
    s.chords = "F C Dm Bb F C Bb C";
    // The single pattern serves all eight bars: kick on beat one, snare on beat three, hats on two
    // and four.
    s.drums = "k.h.s.h.";
    s.drumVolume = 0.22f;
    return s;
}

Song Stage1() {
    Song s;
    s.bpm = 120.0f;
    s.melody =
        "G5:1 B5:0.5 D6:0.5 -:0.5 D6:0.5 B5:1 | A5:1 F#5:0.5 A5:0.5 D6:2 | E6:1 D6:0.5 B5:0.5 G5:1 B5:1 |"
        "C6:1.5 B5:0.5 A5:1 E5:1 | G5:0.5 A5:0.5 B5:1 D6:1 G6:1 | F#6:1 E6:0.5 D6:0.5 A5:2 |"
        "E6:1 C6:1 G5:1 E5:1 | F#5:1 A5:1 D6:1 -:1";
    s.leadWave = eWave::Triangle;
    s.leadVolume = 0.30f;
    s.chords = "G D Em C G D C D";
    // Two patterns alternate, so odd bars play the first and even bars the second.
    s.drums = "k.hsk.hs khs.khsh";
    s.drumVolume = 0.30f;
    return s;
}

Song Stage2() {
    Song s;
    s.bpm = 116.0f;
    s.melody =
        "F#5:1 D5:0.5 F#5:0.5 B5:1 A5:1 | G5:1.5 F#5:0.5 E5:1 D5:1 | F#5:0.5 A5:0.5 D6:1 C#6:1 A5:1 |"
        "E5:1 A5:1 C#6:2 | D6:1 B5:0.5 F#5:0.5 B5:1 D6:1 | E6:1 D6:0.5 B5:0.5 G5:2 |"
        "A5:1 C#6:1 E6:1 C#6:1 | A5:2 -:2";
    s.leadWave = eWave::Square;
    s.leadVolume = 0.13f;
    // The closing A7 adds a G to the A chord, which pulls back towards the Bm at the loop's start.
    s.chords = "Bm G D A Bm G A A7";
    s.drums = "x.hsx.hs x.hsxxhs";
    s.drumVolume = 0.28f;
    return s;
}

Song ViewMode() {
    Song s;
    s.bpm = 88.0f;
    s.melody =
        "C#5:1.5 E5:0.5 A5:2 | G#5:1 B5:1 E5:2 | F#5:1.5 A5:0.5 C#6:1 B5:1 | A5:1 F#5:1 D5:2 |"
        "E5:1 A5:1 C#6:1.5 B5:0.5 | B5:1 G#5:1 E5:2 | F#5:1 A5:1 D6:1 C#6:1 | B5:2 E5:2";
    s.leadWave = eWave::Triangle;
    s.leadVolume = 0.26f;
    s.chords = "A E F#m D A E D E7";
    // The rail joints go by under the tune.
    s.drums = "kh.hkh.h";
    // Volumes in a song only matter relative to one another, since Tune scales the finished mix to
    // a fixed peak.
    s.drumVolume = 0.2f;
    return s;
}

Song DrumRoll() {
    Song s;
    s.bpm = 120.0f;
    s.bars = 1;
    // Sixteen hits in a 2 second bar fall 0.125 seconds apart. Each rattles for 0.16, so they
    // overlap, and the last one runs over into the start of the loop.
    s.drums = "ssssssssssssssss";
    s.drumVolume = 0.4f;
    s.bassVolume = 0.0f;
    return s;
}

Song GameClear() {
    Song s;
    s.bpm = 132.0f;
    s.bars = 2;
    s.loop = false;
    // Two bars at 132 bpm take about 3.64 seconds, and the tail brings the buffer to about 5.14.
    s.tail = 1.5f;
    s.melody = "G5:0.5 G5:0.5 G5:0.5 C6:1.5 E6:1 | D6:0.5 E6:0.5 G6:3";
    s.leadWave = eWave::Square;
    s.leadVolume = 0.2f;
    s.chords = "C C";
    s.drums = "k.k.k.s. x.......";
    return s;
}

Song GameOver() {
    Song s;
    s.bpm = 80.0f;
    s.bars = 2;
    s.loop = false;
    s.tail = 1.5f;
    // The melody adds up to eight beats, matching the two bars; the long A4 gets vibrato because
    // it lasts at least 1.5 beats.
    s.melody = "E5:1 D5:1 C5:1 B4:1 | A4:4";
    s.leadWave = eWave::Triangle;
    s.leadVolume = 0.3f;
    s.chords = "Dm Am";
    return s;
}

Song Payment() {
    Song s;
    s.bpm = 110.0f;
    s.bars = 1;
    s.loop = false;
    s.tail = 1.0f;
    s.melody = "C6:0.5 E6:0.5 G6:0.5 C7:2.5";
    s.leadWave = eWave::Square;
    s.leadVolume = 0.16f;
    s.chords = "C";
    s.drums = "k.......";
    return s;
}

// Hands over a recipe instead of samples: make is called only inside the lambda, which keeps its
// own copy of the function pointer and so does not depend on this call still running.
ClipPtr Tune(const char* name, Song (*make)()) {
    const std::string clip = std::string("bgm/") + name;
    return engine::AudioClip::FromGenerator(clip, 1,
                                            Cached(clip,
                                                   [make] {
                                                       const Song song = make();
                                                       Buffer b = Render(song);
                                                       // Brings the unlimited sum from Render down, or a
                                                       // quiet one up, to a peak of 0.8.
                                                       Normalize(b, 0.8f);
                                                       // A loop is left alone because its ends already join
                                                       // through wrapping, and a fade would dip at each
                                                       // repeat. A jingle gets 5 ms ramps so it starts and
                                                       // stops at zero without a click.
                                                       if (!song.loop) FadeEnds(b, 0.005f);
                                                       return b;
                                                   }),
                                            false);
}

}  // namespace

// The position in this list is the music id, so a new tune must go in at the same place as its
// eBGM entry. Library stops the program if the count differs from BGM_NUM, but the order rests on
// this list alone.
std::vector<ClipPtr> MakeTunes() {
    return {
        Tune("title", Title),         Tune("menu", Menu),         Tune("stg1", Stage1),
        Tune("stg2", Stage2),         Tune("viewmode", ViewMode), Tune("dramroll", DrumRoll),
        Tune("gameclear", GameClear), Tune("gameover", GameOver), Tune("payment", Payment),
    };
}

}  // namespace sounds
