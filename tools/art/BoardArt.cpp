#include "BoardArt.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ArtCanvas.h"
#include "ArtRandom.h"
#include "GlyphPath.h"
#include "ValueNoise.h"

namespace {

const QColor kInk(58, 34, 16);
constexpr int kFrameGap = 7;
constexpr int kMarkGap = 3;
constexpr int kMarkArm = 6;

int Clamp255(double v) {
    return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
}

// Light maple with long grain running across the board and a darker rim.
void PaintWood(QImage& image) {
    ValueNoise grain(11);
    ValueNoise figure(12);
    ArtRandom speckle(13);
    const double scale = ScaleOf(image);
    const double width = image.width() / scale, height = image.height() / scale;
    for (int dy = 0; dy < image.height(); ++dy) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(dy));
        const double y = Logical(dy, scale);
        for (int dx = 0; dx < image.width(); ++dx) {
            const double x = Logical(dx, scale);
            double wobble = 9.0 * figure.Fractal(x * 0.011, y * 0.02, 3);
            double streak = grain.Fractal(x * 0.008, (y + wobble) * 0.33, 4);
            double rings = 0.5 + 0.5 * std::sin((y + wobble * 2.2) * 0.21 + 3.0 * streak);
            double shade = 1.0 - 0.07 * streak - 0.035 * rings + 0.012 * speckle.Bell();
            double edge = std::max(0.0, std::min({x, y, width - 1 - x, height - 1 - y}));
            if (edge < 4) shade *= 0.86 + 0.035 * edge;
            line[dx] = qRgb(Clamp255(236 * shade), Clamp255(203 * shade), Clamp255(146 * shade));
        }
    }
}

void FillLine(QPainter& p, int x, int y, int w, int h) {
    p.fillRect(x, y, w, h, kInk);
}

// Ranks across the board and files broken by the river, all one pixel wide through the square
// centres; the edge files and ranks are doubled outwards so the grid reads as a field.
void PaintGrid(QPainter& p) {
    int left = GridX(1), right = GridX(9), top = GridY(1), bottom = GridY(10);
    for (int row = 1; row <= 10; ++row) FillLine(p, left, GridY(row), right - left + 1, 1);
    for (int column = 1; column <= 9; ++column) {
        int x = GridX(column);
        if (column == 1 || column == 9) {
            FillLine(p, x, top, 1, bottom - top + 1);
        } else {
            FillLine(p, x, top, 1, GridY(5) - top + 1);
            FillLine(p, x, GridY(6), 1, bottom - GridY(6) + 1);
        }
    }
    FillLine(p, left - 1, top - 1, right - left + 3, 1);
    FillLine(p, left - 1, bottom + 1, right - left + 3, 1);
    FillLine(p, left - 1, top - 1, 1, bottom - top + 3);
    FillLine(p, right + 1, top - 1, 1, bottom - top + 3);
}

void PaintFrame(QPainter& p) {
    int left = GridX(1) - kFrameGap, right = GridX(9) + kFrameGap;
    int top = GridY(1) - kFrameGap, bottom = GridY(10) + kFrameGap;
    for (int t = 0; t < 3; ++t) {
        QRect r(QPoint(left - t, top - t), QPoint(right + t, bottom + t));
        FillLine(p, r.left(), r.top(), r.width(), 1);
        FillLine(p, r.left(), r.bottom(), r.width(), 1);
        FillLine(p, r.left(), r.top(), 1, r.height());
        FillLine(p, r.right(), r.top(), 1, r.height());
    }
}

void PaintPalaceCross(QPainter& p, int topRow) {
    QPointF a(GridX(4) + 0.5, GridY(topRow) + 0.5);
    QPointF b(GridX(6) + 0.5, GridY(topRow + 2) + 0.5);
    QPointF c(GridX(6) + 0.5, GridY(topRow) + 0.5);
    QPointF d(GridX(4) + 0.5, GridY(topRow + 2) + 0.5);
    p.setPen(QPen(kInk, 1.25, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(a, b);
    p.drawLine(c, d);
}

// The small corner brackets around a cannon or soldier point; none beyond the board's edge.
void PaintPointMarks(QPainter& p, int column, int row) {
    int cx = GridX(column), cy = GridY(row);
    for (int sx : {-1, 1}) {
        if ((column == 1 && sx < 0) || (column == 9 && sx > 0)) continue;
        for (int sy : {-1, 1}) {
            int x0 = cx + sx * kMarkGap, y0 = cy + sy * kMarkGap;
            int x1 = cx + sx * (kMarkGap + kMarkArm), y1 = cy + sy * (kMarkGap + kMarkArm);
            FillLine(p, std::min(x0, x1), y0, std::abs(x1 - x0) + 1, 1);
            FillLine(p, x0, std::min(y0, y1), 1, std::abs(y1 - y0) + 1);
        }
    }
}

void PaintAllPointMarks(QPainter& p) {
    for (int row : {3, 8})
        for (int column : {2, 8}) PaintPointMarks(p, column, row);
    for (int row : {4, 7})
        for (int column : {1, 3, 5, 7, 9}) PaintPointMarks(p, column, row);
}

void PaintRiverWords(QPainter& p) {
    double y = (GridY(5) + GridY(6)) / 2.0 + 0.5;
    const struct {
        const char* word;
        double x;
    } words[] = {{"楚", 79.5}, {"河", 119.5}, {"漢", 239.5}, {"界", 279.5}};
    const QColor ink(70, 38, 18, 235);
    p.setPen(QPen(ink, 0.6));
    p.setBrush(ink);
    for (const auto& w : words)
        p.drawPath(CentredGlyphPath(QString::fromUtf8(w.word), 30.0, QPointF(w.x, y)));
}

}  // namespace

QImage PaintBoard(int scale) {
    QImage image = Canvas(QSize(kBoardWidth, kBoardHeight), scale, QImage::Format_RGB32);
    PaintWood(image);
    QPainter p(&image);
    PaintFrame(p);
    PaintGrid(p);
    PaintAllPointMarks(p);
    p.setRenderHint(QPainter::Antialiasing);
    PaintPalaceCross(p, 1);
    PaintPalaceCross(p, 8);
    PaintRiverWords(p);
    return image;
}
