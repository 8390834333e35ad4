#include "SoundCues.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "ToneTrack.h"
#include "WaveFile.h"

namespace {

// Loudest sample of every cue: headroom, so nothing clips.
constexpr double kPeak = 0.82;

// Equal-tempered pitch, A4 = 440 Hz.
double Pitch(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

const Timbre kBell = {{1.0, 1.0, 5.0}, {2.0, 0.32, 9.0}, {3.01, 0.12, 15.0}, {4.16, 0.07, 24.0}};
const Timbre kHorn = {{1.0, 1.0, 0.6}, {2.0, 0.45, 1.2}, {3.0, 0.22, 1.8}, {4.0, 0.1, 2.6}};
const Timbre kMellow = {{1.0, 1.0, 0.3}, {2.0, 0.35, 0.9}, {3.0, 0.12, 1.5}};
const Timbre kPure = {{1.0, 1.0, 0.0}, {2.0, 0.18, 0.0}, {3.0, 0.05, 0.0}};

std::vector<double> Mono(const ToneTrack& track) {
    return track.Samples();
}

// Both channels from two tracks of the same length.
std::vector<double> Stereo(const ToneTrack& left, const ToneTrack& right) {
    std::vector<double> out;
    out.reserve(left.Samples().size() * 2);
    for (size_t i = 0; i < left.Samples().size(); ++i) {
        out.push_back(left.Samples()[i]);
        out.push_back(right.Samples()[i]);
    }
    return out;
}

// A piece set down on a wooden board: a dull knock with a brief bright click on top.
std::vector<double> PutPiece(int rate, int frames) {
    ToneTrack left(rate, frames), right(rate, frames);
    const Timbre body = {
        {520.0, 0.9, 70.0}, {1180.0, 0.55, 110.0}, {2350.0, 0.3, 190.0}, {3900.0, 0.12, 300.0}};
    left.AddKnock(0.002, 1.0, body, 420.0, 101);
    right.AddKnock(0.0024, 0.96, body, 420.0, 102);
    for (ToneTrack* t : {&left, &right}) {
        t->FadeEdges(0.001, 0.02);
        t->Normalise(kPeak);
    }
    return Stereo(left, right);
}

// Two soft bell notes, a fourth apart, the second a little to the right.
std::vector<double> Message(int rate, int frames) {
    ToneTrack left(rate, frames), right(rate, frames);
    ToneTrack::Note first{0.0, 0.53, Pitch(12), 1.0, 0.003, 0.06};
    ToneTrack::Note second{0.13, 0.40, Pitch(17), 0.9, 0.003, 0.06};
    left.AddNote(first, kBell);
    right.AddNote({first.start, first.duration, first.frequency, 0.75}, kBell);
    left.AddNote({second.start, second.duration, second.frequency, 0.7}, kBell);
    right.AddNote(second, kBell);
    for (ToneTrack* t : {&left, &right}) {
        t->FadeEdges(0.002, 0.06);
        t->Normalise(kPeak);
    }
    return Stereo(left, right);
}

// A rising major arpeggio landing on a held chord.
std::vector<double> Win(int rate, int frames) {
    ToneTrack track(rate, frames);
    const int arpeggio[] = {-9, -5, -2, 3};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i)
        track.AddNote({0.13 * i, 0.16, Pitch(arpeggio[i]), 0.8, 0.01, 0.05}, kHorn);
    for (int semitones : {-2, 3, 7})  // G5 C6 E6
        track.AddNote({0.56, 1.36, Pitch(semitones), 0.55, 0.02, 0.5, 0.006}, kHorn);
    track.AddNote({0.56, 1.36, Pitch(-21), 0.5, 0.02, 0.5}, kMellow);  // C4 underneath
    track.FadeEdges(0.003, 0.3);
    track.Normalise(kPeak);
    return Mono(track);
}

// Three falling steps and a long, sinking last note.
std::vector<double> Lose(int rate, int frames) {
    ToneTrack track(rate, frames);
    const int steps[] = {-2, -3, -4};  // G4 F#4 F4
    for (int i = 0; i < 3; ++i)
        track.AddNote({0.3 * i, 0.32, Pitch(steps[i]), 0.8, 0.02, 0.08}, kMellow);
    track.AddNote({0.9, 1.05, Pitch(-5), 0.85, 0.02, 0.45, 0.012}, kMellow);  // E4, wavering
    track.AddNote({0.9, 1.05, Pitch(-17), 0.3, 0.02, 0.45}, kMellow);
    track.FadeEdges(0.003, 0.3);
    track.Normalise(kPeak);
    return Mono(track);
}

// One dry tick of a clock escapement; the rest is quiet.
std::vector<double> Clock(int rate, int frames) {
    ToneTrack track(rate, frames);
    const Timbre tick = {
        {1900.0, 0.8, 260.0}, {3300.0, 0.6, 380.0}, {5200.0, 0.35, 520.0}, {900.0, 0.3, 120.0}};
    track.AddKnock(0.004, 1.0, tick, 700.0, 105);
    track.AddKnock(0.034, 0.25, tick, 900.0, 106);  // the pallet's small rebound
    track.FadeEdges(0.0005, 0.05);
    track.Normalise(kPeak * 0.9);
    return Mono(track);
}

// A tone sliding down two octaves with a fifth above it, dying away.
std::vector<double> Disconnect(int rate, int frames) {
    ToneTrack track(rate, frames);
    track.AddGlide(0.0, 1.7, Pitch(7), Pitch(-17), 1.0, {{1.0, 1.0, 1.2}, {2.0, 0.2, 2.0}});
    track.AddGlide(0.0, 1.7, Pitch(14), Pitch(-10), 0.35, {{1.0, 1.0, 1.6}});
    track.FadeEdges(0.01, 0.4);
    track.Normalise(kPeak);
    return Mono(track);
}

// A tone sliding up two octaves and settling.
std::vector<double> Connect(int rate, int frames) {
    ToneTrack track(rate, frames);
    track.AddGlide(0.0, 1.1, Pitch(-21), Pitch(3), 1.0, kPure);
    track.AddNote({1.08, 0.58, Pitch(3), 1.0, 0.02, 0.4}, kPure);
    track.FadeEdges(0.02, 0.35);
    track.Normalise(kPeak);
    return Mono(track);
}

struct Cue {
    const char* file;
    PcmFormat format;
    double seconds;
    std::function<std::vector<double>(int, int)> make;
};

// The length in sample frames, rounded to the nearest even count for one-byte frames so that
// the data chunk needs no pad byte; some players mishandle one.
int FrameCount(const Cue& cue) {
    double exact = cue.seconds * cue.format.sampleRate;
    bool oneByteFrames = cue.format.channels * cue.format.bitsPerSample == 8;
    if (oneByteFrames) return 2 * static_cast<int>(std::lround(exact / 2.0));
    return static_cast<int>(std::lround(exact));
}

}  // namespace

bool WriteSoundCues(const std::string& soundsFolder) {
    const Cue cues[] = {
        {"WAVE1.wav", {2, 16, 22050}, 0.10, PutPiece},
        {"WAVE2.wav", {2, 16, 22050}, 0.53, Message},
        {"WAVE3.wav", {1, 8, 22050}, 1.92, Win},
        {"WAVE4.wav", {1, 8, 22050}, 1.95, Lose},
        {"WAVE5.wav", {1, 8, 22050}, 0.89, Clock},
        {"WAVE6.wav", {1, 8, 22050}, 1.76, Disconnect},
        {"WAVE7.wav", {1, 8, 8000}, 1.67, Connect},
    };
    bool ok = true;
    for (const Cue& cue : cues) {
        int frames = FrameCount(cue);
        std::string path = soundsFolder + "/" + cue.file;
        if (!WriteWaveFile(path, cue.format, cue.make(cue.format.sampleRate, frames))) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            ok = false;
        }
    }
    return ok;
}
