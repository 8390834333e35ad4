#include "AboutPhoto.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "ArtCanvas.h"
#include "ArtRandom.h"
#include "ValueNoise.h"

namespace {

struct Rgb {
    double r, g, b;
};

Rgb Mix(Rgb a, Rgb b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The sun sits low at the right, half behind the farthest ridge, clear of the middle where the
// dedication fades in and out.
constexpr double kSunX = 262.0;
constexpr double kSunY = 93.0;
constexpr double kSunRadius = 7.0;

// Dusk sky from deep blue overhead to a warm band at the horizon.
Rgb SkyAt(double y) {
    const std::array<std::pair<double, Rgb>, 6> stops = {{{0.0, {16, 22, 62}},
                                                          {38.0, {44, 40, 98}},
                                                          {66.0, {104, 60, 112}},
                                                          {86.0, {176, 90, 92}},
                                                          {100.0, {226, 136, 82}},
                                                          {112.0, {244, 176, 104}}}};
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
    double d = std::hypot((x - kSunX) * 0.7, y - kSunY);
    c = Mix(c, {255, 196, 120}, std::exp(-d / 22.0) * 0.85);
    c = Mix(c, {255, 150, 90}, std::exp(-d / 60.0) * 0.3);
    double core = std::clamp(kSunRadius + 0.5 - std::hypot(x - kSunX, y - kSunY), 0.0, 1.0);
    return Mix(c, {255, 244, 214}, core);
}

// Thin streaks of cloud: dark against the high sky, lit pink and gold from below near the
// horizon.
Rgb AddClouds(Rgb c, double x, double y, const ValueNoise& clouds) {
    if (y > 96) return c;
    double band = clouds.Fractal(x * 0.010 + y * 0.004, y * 0.11, 5);
    double density =
        std::clamp((band - 0.5) * 3.5, 0.0, 1.0) * std::clamp((96 - y) / 12.0, 0.0, 1.0);
    double lit = std::clamp((y - 30.0) / 55.0, 0.0, 1.0);
    double nearSun = std::exp(-std::abs(x - kSunX) / 90.0);
    Rgb tone = Mix(Rgb{40, 32, 70}, Rgb{214, 112, 104}, lit);
    tone = Mix(tone, Rgb{250, 180, 110}, lit * nearSun * 0.8);
    return Mix(c, tone, density * 0.75);
}

struct RidgeLayer {
    double base;    // mean crest line
    double relief;  // height of the peaks above it
    double scale;   // horizontal frequency of the peaks
    double trees;   // height of the tree line along the crest
    Rgb colour;
    Rgb haze;  // the valley mist at the foot of the layer
    unsigned seed;
};

const std::array<RidgeLayer, 5> kRidges = {{
    {101, 13, 0.018, 0.0, {150, 86, 112}, {200, 120, 110}, 81},
    {115, 17, 0.022, 0.0, {104, 58, 92}, {160, 92, 106}, 82},
    {131, 19, 0.026, 1.5, {62, 36, 66}, {112, 66, 92}, 83},
    {149, 20, 0.030, 3.0, {30, 20, 36}, {64, 40, 62}, 84},
    {168, 12, 0.036, 4.5, {10, 8, 12}, {20, 14, 22}, 85},
}};

// Crest height: sharp ridged peaks on softer rolling ground, with a tree line on the nearer ones.
double RidgeTop(const RidgeLayer& layer, double x) {
    ValueNoise n(layer.seed);
    double ridged = 1.0 - std::abs(2.0 * n.FractalLine(x * layer.scale, 4) - 1.0);
    double rolling = n.FractalLine(x * layer.scale * 0.4 + 31.0, 3);
    double treeLine = std::max(0.0, n.Line(x * 0.8 + 77.0) - 0.45) * 2.0;
    return layer.base - layer.relief * (0.7 * ridged * ridged + 0.6 * rolling - 0.5) -
           layer.trees * treeLine;
}

// Nearer ridges are darker; mist fills the foot of each, and crests facing the sun catch light.
Rgb AddRidges(Rgb c, double x, double y) {
    for (size_t i = 0; i < kRidges.size(); ++i) {
        const RidgeLayer& layer = kRidges[i];
        double top = RidgeTop(layer, x);
        if (y < top - 0.5) continue;
        double cover = std::clamp(y - top + 0.5, 0.0, 1.0);
        Rgb body = Mix(layer.colour, layer.haze, (y - top) / 26.0 * 0.55);
        double rim = std::exp(-(y - top) / 1.1) * std::exp(-std::abs(x - kSunX) / 50.0);
        body = Mix(body, {255, 170, 100}, rim * 0.6 / (1.0 + i));
        c = Mix(c, body, cover);
    }
    return c;
}

// Sensor noise, a vignette and a little softness in the dark, so it reads as a photograph.
Rgb AddCameraLook(Rgb c, double x, double y, ArtRandom& grain) {
    double dx = (x - kAboutWidth / 2.0) / (kAboutWidth / 2.0);
    double dy = (y - kAboutHeight / 2.0) / (kAboutHeight / 2.0);
    double vignette = 1.0 - 0.2 * (dx * dx + dy * dy);
    double luma = grain.Bell() * 2.6;
    return {c.r * vignette + luma + grain.Bell() * 1.4, c.g * vignette + luma + grain.Bell() * 1.1,
            c.b * vignette + luma + grain.Bell() * 1.6};
}

int Channel(double v) {
    return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
}

}  // namespace

QImage PaintAboutPhoto(int scale) {
    QImage image = Canvas(QSize(kAboutWidth, kAboutHeight), scale, QImage::Format_RGB32);
    ValueNoise clouds(91);
    ArtRandom grain(92);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            double px = Logical(x, scale) + 0.5, py = Logical(y, scale) + 0.5;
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
