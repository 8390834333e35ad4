#include "ValueNoise.h"

#include <cmath>

namespace {

double SmoothStep(double t) {
    return t * t * (3.0 - 2.0 * t);
}

double Mix(double a, double b, double t) {
    return a + (b - a) * t;
}

}  // namespace

double ValueNoise::Lattice(int64_t ix, int64_t iy) const {
    uint64_t h = static_cast<uint64_t>(ix) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<uint64_t>(iy) * 0xC2B2AE3D27D4EB4Full;
    h ^= static_cast<uint64_t>(seed_) * 0x165667B19E3779F9ull;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return static_cast<double>(h >> 11) * (1.0 / 9007199254740992.0);
}

double ValueNoise::At(double x, double y) const {
    double fx = std::floor(x);
    double fy = std::floor(y);
    auto ix = static_cast<int64_t>(fx);
    auto iy = static_cast<int64_t>(fy);
    double tx = SmoothStep(x - fx);
    double ty = SmoothStep(y - fy);
    double top = Mix(Lattice(ix, iy), Lattice(ix + 1, iy), tx);
    double bottom = Mix(Lattice(ix, iy + 1), Lattice(ix + 1, iy + 1), tx);
    return Mix(top, bottom, ty);
}

double ValueNoise::Fractal(double x, double y, int octaves) const {
    double sum = 0.0;
    double weight = 1.0;
    double total = 0.0;
    for (int i = 0; i < octaves; ++i) {
        sum += weight * At(x, y);
        total += weight;
        x = x * 2.0 + 17.3;
        y = y * 2.0 + 5.1;
        weight *= 0.5;
    }
    return sum / total;
}
