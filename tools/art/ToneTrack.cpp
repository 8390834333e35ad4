#include "ToneTrack.h"

#include <algorithm>
#include <cmath>

#include "ArtRandom.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Raised-cosine ramp from 0 to 1 over the given length.
double Ramp(double t, double length) {
    if (length <= 0.0 || t >= length) return 1.0;
    if (t <= 0.0) return 0.0;
    return 0.5 - 0.5 * std::cos(M_PI * t / length);
}

}  // namespace

void ToneTrack::AddNote(const Note& note, const Timbre& timbre) {
    const int first = static_cast<int>(std::lround(note.start * rate_));
    const int count = static_cast<int>(std::lround(note.duration * rate_));
    for (const Partial& partial : timbre) {
        double hertz = note.frequency * partial.ratio;
        if (!Audible(hertz * (1.0 + note.vibrato))) continue;
        double phase = 0.0;
        for (int i = 0; i < count && first + i < static_cast<int>(samples_.size()); ++i) {
            double t = static_cast<double>(i) / rate_;
            double envelope = Ramp(t, note.attack) * Ramp(note.duration - t, note.release) *
                              std::exp(-partial.decay * t);
            samples_[first + i] += note.amplitude * partial.amplitude * envelope * std::sin(phase);
            double wobble = 1.0 + note.vibrato * std::sin(kTwoPi * 5.5 * t) * Ramp(t, 0.25);
            phase += kTwoPi * hertz * wobble / rate_;
        }
    }
}

void ToneTrack::AddGlide(double start, double duration, double fromHz, double toHz,
                         double amplitude, const Timbre& timbre) {
    const int first = static_cast<int>(std::lround(start * rate_));
    const int count = static_cast<int>(std::lround(duration * rate_));
    for (const Partial& partial : timbre) {
        double phase = 0.0;
        for (int i = 0; i < count && first + i < static_cast<int>(samples_.size()); ++i) {
            double t = static_cast<double>(i) / rate_;
            double hertz = fromHz * std::pow(toHz / fromHz, t / duration) * partial.ratio;
            if (Audible(hertz)) {
                double envelope =
                    Ramp(t, 0.02) * Ramp(duration - t, 0.08) * std::exp(-partial.decay * t);
                samples_[first + i] += amplitude * partial.amplitude * envelope * std::sin(phase);
            }
            phase += kTwoPi * hertz / rate_;
        }
    }
}

void ToneTrack::AddKnock(double start, double amplitude, const Timbre& modes, double noiseDecay,
                         uint64_t seed) {
    const int first = static_cast<int>(std::lround(start * rate_));
    for (const Partial& mode : modes) {
        if (!Audible(mode.ratio)) continue;
        for (int i = first; i < static_cast<int>(samples_.size()); ++i) {
            double t = static_cast<double>(i - first) / rate_;
            samples_[i] += amplitude * mode.amplitude * Ramp(t, 0.0006) *
                           std::exp(-mode.decay * t) * std::sin(kTwoPi * mode.ratio * t);
        }
    }
    ArtRandom noise(seed);
    double low = 0.0;  // one-pole low-pass takes the hiss off the noise
    for (int i = first; i < static_cast<int>(samples_.size()); ++i) {
        double t = static_cast<double>(i - first) / rate_;
        low += 0.35 * (noise.Range(-1.0, 1.0) - low);
        samples_[i] += amplitude * 0.5 * low * Ramp(t, 0.0004) * std::exp(-noiseDecay * t);
    }
}

void ToneTrack::FadeEdges(double fadeIn, double fadeOut) {
    const int n = static_cast<int>(samples_.size());
    for (int i = 0; i < n; ++i) {
        double fromStart = static_cast<double>(i) / rate_;
        double toEnd = static_cast<double>(n - 1 - i) / rate_;
        samples_[i] *= Ramp(fromStart, fadeIn) * Ramp(toEnd, fadeOut);
    }
}

void ToneTrack::Normalise(double peak) {
    double loudest = 0.0;
    for (double s : samples_) loudest = std::max(loudest, std::abs(s));
    if (loudest <= 0.0) return;
    for (double& s : samples_) s *= peak / loudest;
}
