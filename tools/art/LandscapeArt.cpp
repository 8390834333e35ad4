#include "LandscapeArt.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ArtCanvas.h"
#include "ArtRandom.h"
#include "GlyphPath.h"
#include "InkShape.h"
#include "InkWash.h"
#include "ValueNoise.h"

namespace {

const QColor kPaper(242, 235, 217);
const QColor kInk(38, 38, 44);
const QColor kFarInk(112, 128, 146);
const QColor kSealRed(186, 36, 30);

struct Peak {
    double x;
    double top;
    double steepness;
};

// A ridge as the lower envelope of a few rounded peaks, roughened by noise.
std::function<double(double)> Ridge(std::vector<Peak> peaks, unsigned seed, double roughness) {
    return [peaks = std::move(peaks), seed, roughness](double x) {
        ValueNoise rough(seed);
        double y = 1e9;
        for (const Peak& p : peaks) {
            double d = std::abs(x - p.x);
            y = std::min(y, p.top + p.steepness * std::pow(d, 1.25) / 3.0);
        }
        return y + roughness * (rough.FractalLine(x * 0.09, 4) - 0.5);
    };
}

void PaintPaper(QImage& image) {
    ValueNoise fibre(31);
    ValueNoise stain(32);
    ArtRandom grain(33);
    const double scale = ScaleOf(image);
    for (int dy = 0; dy < image.height(); ++dy) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(dy));
        const double y = Logical(dy, scale);
        for (int dx = 0; dx < image.width(); ++dx) {
            const double x = Logical(dx, scale);
            double f = fibre.Fractal(x * 0.35, y * 0.06, 2) - 0.5;
            double s = stain.Fractal(x * 0.012, y * 0.012, 3) - 0.5;
            double shade = 1.0 + 0.025 * f + 0.03 * s + 0.006 * grain.Bell();
            auto c = [shade](int v) { return std::clamp(static_cast<int>(v * shade), 0, 255); };
            line[dx] = qRgb(c(kPaper.red()), c(kPaper.green()), c(kPaper.blue() - 2));
        }
    }
}

void PaintMountains(QImage& image) {
    // Far range, low hills on the left, near range: each washed over the last.
    PaintInkRange(image, {.left = 52,
                          .right = kLandscapeWidth - 1,
                          .ridge = Ridge({{150, 60, 2.1}, {106, 96, 1.6}, {192, 80, 1.4}}, 41, 7.0),
                          .ink = kFarInk,
                          .strength = 0.42,
                          .fade = 55.0,
                          .mistTop = 232.0,
                          .seed = 42});
    PaintInkRange(image, {.left = 0,
                          .right = 90,
                          .ridge = Ridge({{28, 172, 0.8}, {70, 184, 1.0}}, 43, 4.0),
                          .ink = kFarInk,
                          .strength = 0.30,
                          .fade = 26.0,
                          .mistTop = 228.0,
                          .seed = 44});
    PaintInkRange(image,
                  {.left = 62,
                   .right = kLandscapeWidth - 1,
                   .ridge = Ridge({{132, 128, 1.5}, {88, 162, 1.2}, {186, 142, 1.3}}, 45, 6.0),
                   .ink = kInk,
                   .strength = 0.62,
                   .fade = 30.0,
                   .mistTop = 236.0,
                   .seed = 46});
}

// The near cliff at the right edge, below the bubbles' right end, washed in like ink on paper.
void PaintCliff(QImage& image) {
    QPainterPath rock;
    rock.moveTo(199, 262);
    rock.cubicTo(190, 262, 176, 272, 170, 288);
    rock.cubicTo(164, 302, 168, 316, 160, 330);
    rock.cubicTo(152, 344, 156, 362, 146, 378);
    rock.cubicTo(140, 390, 142, 402, 136, 413);
    rock.lineTo(199, 413);
    rock.closeSubpath();
    InkShapeStyle style;
    style.ink = kInk;
    style.edgeStrength = 0.85;
    style.inside = 0.16;
    style.fade = 8.0;
    style.strokeAngle = 1.25;
    style.seed = 52;
    PaintInkShape(image, rock, style);

    QPainterPath shore;  // a low bank on the far left, closing the water
    shore.moveTo(-1, 398);
    shore.cubicTo(10, 392, 24, 394, 38, 403);
    shore.cubicTo(44, 407, 48, 410, 52, 413);
    shore.lineTo(-1, 413);
    shore.closeSubpath();
    style.edgeStrength = 0.6;
    style.inside = 0.12;
    style.seed = 53;
    PaintInkShape(image, shore, style);
}

void PaintMossDots(QPainter& p) {
    ArtRandom dots(51);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 30; ++i) {
        double y = dots.Range(266, 340);
        double x = 200 - (200 - 168) * (1.0 - (y - 262) / 150.0) + dots.Range(-2, 18);
        p.setBrush(QColor(24, 30, 26, static_cast<int>(dots.Range(140, 230))));
        p.drawEllipse(QPointF(x, y), dots.Range(0.6, 1.2), dots.Range(0.4, 0.8));
    }
}

// A line of ink whose width runs from one value to another, drawn as overlapping dabs.
void PaintTaperedStroke(QPainter& p, const QPainterPath& path, double fromWidth, double toWidth,
                        const QColor& ink) {
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    const int dabs = static_cast<int>(path.length() * 2.0);
    for (int i = 0; i <= dabs; ++i) {
        double t = static_cast<double>(i) / dabs;
        double radius = (fromWidth + (toWidth - fromWidth) * t) / 2.0;
        p.drawEllipse(path.pointAtPercent(t), radius, radius);
    }
}

// Bark: short dark scale marks across the trunk.
void PaintBark(QPainter& p, const QPainterPath& trunk, ArtRandom& random) {
    p.setPen(QPen(QColor(230, 220, 196, 150), 0.6));
    for (double t = 0.06; t < 0.8; t += random.Range(0.05, 0.09)) {
        QPointF at = trunk.pointAtPercent(t);
        double angle = trunk.angleAtPercent(t) * M_PI / 180.0;
        QPointF across(std::sin(angle) * 1.3, std::cos(angle) * 1.3);
        p.drawLine(at - across, at + across * 0.4);
    }
}

// Pine needles as painted: fans of short strokes from a hub, massed in flat layers over a faint
// green-grey wash.
void PaintNeedleMass(QPainter& p, QPointF centre, double width, ArtRandom& random) {
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        QPointF at = centre + QPointF(random.Range(-0.35, 0.35) * width, random.Range(-1.0, 1.5));
        p.setBrush(QColor(50, 66, 56, 34));
        p.drawEllipse(at, width * random.Range(0.2, 0.32), width * 0.12);
    }
    p.setPen(QPen(QColor(20, 28, 24, 200), 0.55, Qt::SolidLine, Qt::RoundCap));
    int fans = std::max(2, static_cast<int>(width / 4.5));
    for (int f = 0; f < fans; ++f) {
        double spread = (f + 0.5) / fans - 0.5;
        QPointF hub =
            centre + QPointF(spread * width * 0.9, random.Range(0.0, 1.5) + std::abs(spread) * 2.0);
        for (int i = 0; i < 11; ++i) {
            double angle = M_PI * (-0.02 + 1.04 * i / 10.0) + random.Range(-0.06, 0.06);
            double length = random.Range(3.2, 4.6);
            p.drawLine(hub,
                       hub + QPointF(std::cos(angle) * length, -std::sin(angle) * length * 0.6));
        }
    }
}

void PaintPine(QPainter& p) {
    QPainterPath trunk;
    trunk.moveTo(184, 296);
    trunk.cubicTo(178, 278, 172, 262, 158, 250);
    trunk.cubicTo(150, 243, 140, 240, 126, 240);
    const QColor bark(44, 34, 28, 235);
    PaintTaperedStroke(p, trunk, 5.5, 1.4, bark);
    QPainterPath branch;
    branch.moveTo(167, 262);
    branch.cubicTo(158, 268, 146, 272, 132, 270);
    PaintTaperedStroke(p, branch, 2.4, 0.8, bark);
    QPainterPath twig;
    twig.moveTo(174, 272);
    twig.cubicTo(180, 262, 182, 252, 178, 244);
    PaintTaperedStroke(p, twig, 1.8, 0.7, bark);
    ArtRandom random(61);
    PaintBark(p, trunk, random);
    const struct {
        double x, y, w;
    } masses[] = {{124, 235, 28}, {148, 242, 22}, {164, 230, 18}, {180, 241, 16},
                  {132, 265, 24}, {154, 261, 14}, {106, 241, 14}, {140, 226, 14}};
    for (const auto& m : masses) PaintNeedleMass(p, QPointF(m.x, m.y), m.w, random);
}

// Bands of mist drifting across the mountains: paper colour laid back over the ink.
void PaintMist(QImage& image) {
    ValueNoise drift(81);
    const struct { double centre, height; } bands[] = {{178, 9}, {205, 14}};
    const double scale = ScaleOf(image);
    for (int dy = 0; dy < image.height(); ++dy) {
        const double y = Logical(dy, scale);
        for (int dx = 0; dx < image.width(); ++dx) {
            const double x = Logical(dx, scale);
            double veil = 0.0;
            for (const auto& band : bands) {
                double wave = band.centre + 6.0 * (drift.Line(x * 0.02 + band.centre) - 0.5);
                double d = (y - wave) / band.height;
                veil = std::max(veil, std::exp(-d * d) * (0.5 + 0.5 * drift.At(x * 0.05, y * 0.2)));
            }
            if (veil > 0.01) BlendPixel(image, dx, dy, kPaper, veil * 0.8);
        }
    }
}

void PaintWater(QPainter& p) {
    ArtRandom ripples(71);
    p.setPen(QPen(QColor(96, 112, 128, 90), 0.8));
    p.drawLine(QPointF(0, 352), QPointF(120, 350));
    for (int i = 0; i < 22; ++i) {
        double y = ripples.Range(358, 410);
        double x = ripples.Range(0, 130);
        double length = ripples.Range(6, 22);
        p.setPen(QPen(QColor(96, 112, 128, static_cast<int>(ripples.Range(40, 90))), 0.7));
        p.drawLine(QPointF(x, y), QPointF(x + length, y + ripples.Range(-0.4, 0.4)));
    }
}

void PaintBoat(QPainter& p) {
    QPainterPath hull;
    hull.moveTo(52, 383);
    hull.quadTo(70, 392, 92, 382);
    hull.quadTo(72, 387, 52, 383);
    p.setPen(QPen(QColor(30, 30, 34, 230), 1.0));
    p.setBrush(QColor(40, 38, 40, 200));
    p.drawPath(hull);
    p.setPen(QPen(QColor(30, 30, 34, 230), 0.9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(74, 385), QPointF(76, 376));  // the fisherman
    p.setBrush(QColor(60, 56, 50, 220));
    p.drawEllipse(QPointF(76.2, 375.0), 2.6, 1.2);   // his hat
    p.drawLine(QPointF(76, 379), QPointF(94, 370));  // the rod
}

void PaintBirds(QPainter& p) {
    p.setPen(QPen(QColor(40, 40, 46, 170), 0.8, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QPointF birds[] = {{74, 30}, {86, 36}, {80, 44}};
    for (QPointF b : birds) {
        QPainterPath wing;
        wing.moveTo(b + QPointF(-3.2, -1.0));
        wing.quadTo(b + QPointF(-1.4, -1.6), b);
        wing.quadTo(b + QPointF(1.4, -1.6), b + QPointF(3.2, -1.0));
        p.drawPath(wing);
    }
}

void PaintInscription(QPainter& p) {
    const char* const chars[] = {"觀", "棋", "不", "語"};
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(34, 30, 30, 215));
    double y = 138.0;
    for (const char* c : chars) {
        p.drawPath(CentredGlyphPath(QString::fromUtf8(c), 15.0, QPointF(17.0, y)));
        y += 17.0;
    }
}

// A square seal in red paste with the character cut out in paper colour.
void PaintSeal(QPainter& p) {
    QRectF seal(11.0, 205.0, 12.0, 12.0);
    p.setPen(Qt::NoPen);
    p.setBrush(kSealRed);
    p.drawRoundedRect(seal, 1.0, 1.0);
    p.setBrush(QColor(244, 226, 210));
    p.drawPath(CentredGlyphPath(QString::fromUtf8("弈"), 10.0, seal.center()));
}

}  // namespace

QImage PaintLandscape(int scale) {
    QImage image = Canvas(QSize(kLandscapeWidth, kLandscapeHeight), scale, QImage::Format_RGB32);
    PaintPaper(image);
    PaintMountains(image);
    PaintMist(image);
    PaintCliff(image);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    PaintWater(p);
    PaintMossDots(p);
    PaintPine(p);
    PaintBoat(p);
    PaintBirds(p);
    PaintInscription(p);
    PaintSeal(p);
    return image;
}
