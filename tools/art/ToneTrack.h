#pragma once

#include <cstdint>
#include <vector>

// One overtone of a voice: frequency as a multiple of the note's (or, for a knock, in hertz),
// its loudness, and how fast it dies away (per second; 0 holds).
struct Partial {
    double ratio;
    double amplitude;
    double decay;
};

using Timbre = std::vector<Partial>;

// A mono buffer that cues are mixed into; times are in seconds from the start.
class ToneTrack {
  public:
    ToneTrack(int sampleRate, int frames) : rate_(sampleRate), samples_(frames, 0.0) {}

    int Rate() const { return rate_; }
    const std::vector<double>& Samples() const { return samples_; }

    struct Note {
        double start;
        double duration;
        double frequency;
        double amplitude;
        double attack = 0.008;
        double release = 0.05;
        double vibrato = 0.0;  // depth as a fraction of the frequency, at 5.5 Hz
    };

    // A note whose overtones each fade at their own rate, with a soft attack and release.
    void AddNote(const Note& note, const Timbre& timbre);

    // A tone sliding evenly in pitch (exponentially in hertz) between two frequencies.
    void AddGlide(double start, double duration, double fromHz, double toHz, double amplitude,
                  const Timbre& timbre);

    // A knock of wood: damped resonances (ratio in hertz) and a short burst of dull noise.
    void AddKnock(double start, double amplitude, const Timbre& modes, double noiseDecay,
                  uint64_t seed);

    // Ramps at both ends so the cue starts and stops without a click.
    void FadeEdges(double fadeIn, double fadeOut);

    // Scales the whole track so its loudest sample is at the given level.
    void Normalise(double peak);

  private:
    bool Audible(double hertz) const { return hertz < 0.45 * rate_; }

    int rate_;
    std::vector<double> samples_;
};
