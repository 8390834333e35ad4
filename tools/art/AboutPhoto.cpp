#include "AboutPhoto.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "ArtRandom.h"
#include "ValueNoise.h"

namespace {

struct Rgb {
    double r, g, b;
};

Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

const QPointF kSun(238.0, 117.0);
constexpr double kSunRadius = 8.5;

// Dusk sky from deep blue overhead to a muted orange band at the horizon.
Rgb SkyAt(double y) {
    const std::array<std::pair<double, Rgb>, 5> stops = {{{0.0, {18, 24, 62}},
                                                          {45.0, {46, 40, 92}},
                                                          {80.0, {104, 58, 96}},
                                                          {105.0, {170, 84, 72}},
                                                          {125.0, {206, 116, 64}}}};
    if (y <= stops.front().first) return stops.front().second;
    for (size_t i = 1; i < stops.size(); ++i) {
        if (y <= stops[i].first) {
            double t = (y - stops[i - 1].first) / (stops[i].first - stops[i - 1].first);
            return Mix(stops[i - 1].second, stops[i].second, t);
        }
    }
    return stops.back().second;
}

Rgb AddSunGlow(Rgb c, double x, double y) {
    double d = std::hypot((x - kSun.x()) * 0.8, y - kSun.y());
    double halo = std::exp(-d / 34.0) * 0.75;
    c = Mix(c, {255, 170, 90}, std::min(halo, 1.0));
    if (d < kSunRadius + 1.0) {
        double core = std::clamp(kSunRadius + 1.0 - d, 0.0, 1.0);
        c = Mix(c, {255, 236, 180}, core);
    }
    return c;
}

// Thin strato-cumulus streaks, dark on top and lit pink-orange from below.
Rgb AddClouds(Rgb c, double x, double y, const ValueNoise& clouds) {
    if (y > 104) return c;
    double band = clouds.Fractal(x * 0.012, y * 0.09, 5);
    double density = std::clamp((band - 0.52) * 4.0, 0.0, 1.0);
    double lit = std::clamp((y - 40.0) / 60.0, 0.0, 1.0);
    Rgb tone = Mix(Rgb{58, 46, 84}, Rgb{196, 104, 98}, lit);
    return Mix(c, tone, density * 0.7);
}

struct RidgeLayer {
    double base;
    double height;
    double scale;
    Rgb colour;
    unsigned seed;
};

const std::array<RidgeLayer, 4> kRidges = {{{104, 20, 0.010, {112, 64, 96}, 81},
                                            {120, 22, 0.014, {72, 40, 70}, 82},
                                            {137, 20, 0.020, {40, 26, 44}, 83},
                                            {152, 16, 0.026, {16, 12, 20}, 84}}};

double RidgeTop(const RidgeLayer& layer, double x) {
    ValueNoise n(layer.seed);
    double v = n.FractalLine(x * layer.scale, 5);
    double peaks = 1.0 - std::abs(2.0 * n.FractalLine(x * layer.scale * 0.6 + 9.0, 3) - 1.0);
    return layer.base - layer.height * (0.55 * v + 0.65 * peaks) + 6.0;
}

// The ridges, nearer ones darker; haze pools at the foot of each, rims catch the sun.
Rgb AddRidges(Rgb c, double x, double y) {
    for (size_t i = 0; i < kRidges.size(); ++i) {
        const RidgeLayer& layer = kRidges[i];
        double top = RidgeTop(layer, x);
        if (y < top - 0.5) continue;
        double cover = std::clamp(y - top + 0.5, 0.0, 1.0);
        double haze = std::clamp((y - top) / 30.0, 0.0, 1.0);
        Rgb body = Mix(layer.colour, Mix(layer.colour, SkyAt(120), 0.25), haze * 0.6);
        double rim = std::exp(-(y - top) / 1.2) * std::exp(-std::abs(x - kSun.x()) / 60.0);
        body = Mix(body, {250, 160, 90}, rim * 0.5 / (1.0 + i));
        c = Mix(c, body, cover);
    }
    return c;
}

// Film grain, a vignette and a slight warm cast, so it reads as a photograph.
Rgb AddCameraLook(Rgb c, double x, double y, ArtRandom& grain) {
    double dx = (x - kAboutWidth / 2.0) / (kAboutWidth / 2.0);
    double dy = (y - kAboutHeight / 2.0) / (kAboutHeight / 2.0);
    double vignette = 1.0 - 0.22 * (dx * dx + dy * dy);
    double luma = grain.Bell() * 3.2;
    return {c.r * vignette + luma + grain.Bell() * 1.2, c.g * vignette + luma + grain.Bell() * 1.2,
            c.b * vignette + luma + grain.Bell() * 1.2};
}

int Channel(double v) {
    return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
}

}  // namespace

QImage PaintAboutPhoto() {
    QImage image(kAboutWidth, kAboutHeight, QImage::Format_RGB32);
    ValueNoise clouds(91);
    ArtRandom grain(92);
    for (int y = 0; y < kAboutHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kAboutWidth; ++x) {
            double px = x + 0.5, py = y + 0.5;
            Rgb c = SkyAt(py);
            c = AddClouds(c, px, py, clouds);
            c = AddSunGlow(c, px, py);
            c = AddRidges(c, px, py);
            c = AddCameraLook(c, px, py, grain);
            line[x] = qRgb(Channel(c.r), Channel(c.g), Channel(c.b));
        }
    }
    return image;
}
