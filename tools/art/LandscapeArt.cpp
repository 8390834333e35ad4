#include "LandscapeArt.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ArtRandom.h"
#include "GlyphPath.h"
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
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            double f = fibre.Fractal(x * 0.35, y * 0.06, 2) - 0.5;
            double s = stain.Fractal(x * 0.012, y * 0.012, 3) - 0.5;
            double shade = 1.0 + 0.025 * f + 0.03 * s + 0.006 * grain.Bell();
            auto c = [shade](int v) { return std::clamp(static_cast<int>(v * shade), 0, 255); };
            line[x] = qRgb(c(kPaper.red()), c(kPaper.green()), c(kPaper.blue() - 2));
        }
    }
}

void PaintMountains(QImage& image) {
    InkRange far;
    far.left = 52;
    far.right = kLandscapeWidth - 1;
    far.ridge = Ridge({{150, 60, 2.1}, {106, 96, 1.6}, {192, 80, 1.4}}, 41, 7.0);
    far.ink = kFarInk;
    far.strength = 0.42;
    far.fade = 55.0;
    far.mistTop = 232.0;
    far.seed = 42;
    PaintInkRange(image, far);

    InkRange low;
    low.left = 0;
    low.right = 90;
    low.ridge = Ridge({{28, 172, 0.8}, {70, 184, 1.0}}, 43, 4.0);
    low.ink = kFarInk;
    low.strength = 0.30;
    low.fade = 26.0;
    low.mistTop = 228.0;
    low.seed = 44;
    PaintInkRange(image, low);

    InkRange near;
    near.left = 62;
    near.right = kLandscapeWidth - 1;
    near.ridge = Ridge({{132, 128, 1.5}, {88, 162, 1.2}, {186, 142, 1.3}}, 45, 6.0);
    near.ink = kInk;
    near.strength = 0.62;
    near.fade = 30.0;
    near.mistTop = 236.0;
    near.seed = 46;
    PaintInkRange(image, near);
}

// The near cliff at the right edge, below the bubbles' right end.
void PaintCliff(QPainter& p) {
    QPainterPath rock;
    rock.moveTo(198, 268);
    rock.cubicTo(186, 270, 170, 286, 164, 304);
    rock.cubicTo(158, 322, 162, 342, 150, 360);
    rock.cubicTo(144, 372, 148, 392, 140, 412);
    rock.lineTo(198, 412);
    rock.closeSubpath();
    QLinearGradient wash(150, 0, 198, 0);
    wash.setColorAt(0.0, QColor(40, 40, 46, 150));
    wash.setColorAt(1.0, QColor(40, 40, 46, 60));
    p.setPen(QPen(QColor(30, 30, 34, 220), 1.3));
    p.setBrush(wash);
    p.drawPath(rock);
    p.setPen(QPen(QColor(30, 30, 34, 120), 0.8));
    p.drawLine(QPointF(174, 300), QPointF(182, 330));
    p.drawLine(QPointF(166, 340), QPointF(176, 372));
    p.drawLine(QPointF(160, 380), QPointF(166, 404));
}

void PaintMossDots(QPainter& p) {
    ArtRandom dots(51);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 26; ++i) {
        double x = dots.Range(158, 196);
        double y = 272 + dots.Range(0, 1) * (x - 150) * 0.5 + dots.Range(0, 30);
        p.setBrush(QColor(24, 30, 26, static_cast<int>(dots.Range(120, 220))));
        p.drawEllipse(QPointF(x, y), dots.Range(0.6, 1.3), dots.Range(0.5, 1.0));
    }
}

// A clump of needles: a fan of short strokes over a faint green wash.
void PaintNeedleClump(QPainter& p, QPointF centre, double width, ArtRandom& random) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(52, 78, 58, 70));
    p.drawEllipse(centre, width * 0.55, width * 0.22);
    p.setPen(QPen(QColor(26, 36, 30, 200), 0.7, Qt::SolidLine, Qt::RoundCap));
    int strokes = static_cast<int>(width * 0.9);
    for (int i = 0; i < strokes; ++i) {
        double angle = M_PI * (0.08 + 0.84 * i / std::max(1, strokes - 1));
        double length = width * random.Range(0.26, 0.36);
        QPointF base = centre + QPointF(random.Range(-1.0, 1.0), width * 0.08);
        p.drawLine(base, base + QPointF(std::cos(angle) * length, -std::sin(angle) * length * 0.5));
    }
}

void PaintPine(QPainter& p) {
    QPainterPath trunk;
    trunk.moveTo(182, 300);
    trunk.cubicTo(176, 282, 170, 262, 156, 248);
    trunk.cubicTo(148, 240, 140, 238, 128, 236);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 2; ++i) {
        p.setPen(QPen(QColor(46, 36, 28, i == 0 ? 230 : 120), i == 0 ? 4.2 : 2.0, Qt::SolidLine,
                      Qt::RoundCap));
        p.drawPath(i == 0 ? trunk : trunk.translated(-0.8, 0.6));
    }
    QPainterPath branch;
    branch.moveTo(166, 262);
    branch.cubicTo(156, 266, 144, 270, 130, 268);
    p.setPen(QPen(QColor(46, 36, 28, 210), 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(branch);
    ArtRandom random(61);
    const struct {
        double x, y, w;
    } clumps[] = {{128, 232, 22}, {146, 240, 18}, {160, 228, 16}, {132, 264, 18},
                  {150, 258, 14}, {176, 252, 14}, {114, 238, 14}};
    for (const auto& c : clumps) PaintNeedleClump(p, QPointF(c.x, c.y), c.w, random);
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

QImage PaintLandscape() {
    QImage image(kLandscapeWidth, kLandscapeHeight, QImage::Format_RGB32);
    PaintPaper(image);
    PaintMountains(image);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    PaintWater(p);
    PaintCliff(p);
    PaintMossDots(p);
    PaintPine(p);
    PaintBoat(p);
    PaintBirds(p);
    PaintInscription(p);
    PaintSeal(p);
    return image;
}
