#pragma once

#include <cstdint>

// A generator with a fixed algorithm and fixed seeds, so that every run on every machine paints
// and synthesises the same bytes (the std distributions differ between standard libraries).
class ArtRandom {
  public:
    explicit ArtRandom(uint64_t seed) : state_(seed) {}

    // splitmix64
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1).
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

    // Roughly normal with mean 0 and deviation 1 (sum of four uniforms).
    double Bell() {
        double sum = Uniform() + Uniform() + Uniform() + Uniform();
        return (sum - 2.0) * 1.7320508;
    }

  private:
    uint64_t state_;
};
