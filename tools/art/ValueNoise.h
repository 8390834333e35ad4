#pragma once

#include <cstdint>

// Smooth lattice noise for grain, paper fibre, ridge lines and clouds; the lattice values come
// from a hash of the cell and the seed, so no tables and no state.
class ValueNoise {
  public:
    explicit ValueNoise(uint32_t seed) : seed_(seed) {}

    // Smooth noise in [0, 1).
    double At(double x, double y) const;

    // Sum of octaves, each at twice the frequency and half the weight; in [0, 1).
    double Fractal(double x, double y, int octaves) const;

    double Line(double x) const { return At(x, 0.37); }
    double FractalLine(double x, int octaves) const { return Fractal(x, 0.37, octaves); }

  private:
    double Lattice(int64_t ix, int64_t iy) const;

    uint32_t seed_;
};
