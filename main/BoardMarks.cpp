/*
 * Paints marks over the board from four pieces of state, each set through a setter that schedules
 * a repaint: a red ring on a general in check, red corners on the last move's two points, green
 * dots on hints, and a blue line ending in a ring for a suggestion. A new last move drops the
 * suggestion. Each later layer is painted over the earlier ones, with the suggestion last.
 */
#include "main/BoardMarks.h"

#include <QPainter>

#include "rules/Geometry.h"

namespace tolvan {
namespace {

constexpr int kPieceSize = 34;  // a piece image covers its point's box
constexpr int kCornerLength = 7;

// A piece's 34-pixel square, placed at the left and top that Geometry gives for the square's
// column and row.
QRect PointBox(Square s) {
    return {SquareLeft(s.col), SquareTop(s.row), kPieceSize, kPieceSize};
}

void DrawCorners(QPainter& painter, const QRect& box) {
    const int l = box.left(), t = box.top(), r = box.right(), b = box.bottom();
    const int n = kCornerLength;
    // Each polyline is an L of two 7-pixel arms meeting at one corner of the box. Since right() is
    // left + width - 1, the brackets sit on the box's last pixel column and row.
    painter.drawPolyline(QPolygon({QPoint(l, t + n), QPoint(l, t), QPoint(l + n, t)}));
    painter.drawPolyline(QPolygon({QPoint(r - n, t), QPoint(r, t), QPoint(r, t + n)}));
    painter.drawPolyline(QPolygon({QPoint(l, b - n), QPoint(l, b), QPoint(l + n, b)}));
    painter.drawPolyline(QPolygon({QPoint(r - n, b), QPoint(r, b), QPoint(r, b - n)}));
}

}  // namespace

BoardMarks::BoardMarks(QWidget* board) : QWidget(board) {
    setObjectName(QStringLiteral("BoardMarks"));
    // Clicks pass through to the board below, and no background is filled, so only the marks cover
    // it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(board->rect());
}

void BoardMarks::SetLastMove(std::optional<Move> move) {
    lastMove_ = move;
    suggestion_.reset();  // it was for the position before
    update();
}

void BoardMarks::SetHints(std::vector<Square> squares) {
    hints_ = std::move(squares);
    update();
}

void BoardMarks::SetSuggestion(std::optional<Move> move) {
    suggestion_ = move;
    update();
}

void BoardMarks::SetCheck(std::optional<Square> general) {
    check_ = general;
    update();
}

void BoardMarks::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (check_) {
        painter.setPen(QPen(QColor(0xE0, 0x10, 0x10), 3));
        painter.setBrush(Qt::NoBrush);
        // The box grows by two pixels on each side, so the 38-by-38 ring circles the piece.
        painter.drawEllipse(PointBox(*check_).adjusted(-2, -2, 2, 2));
    }
    if (lastMove_) {
        painter.setPen(QPen(QColor(0xC0, 0x20, 0x10), 2, Qt::SolidLine, Qt::SquareCap));
        DrawCorners(painter, PointBox(lastMove_->from).adjusted(-1, -1, 1, 1));
        DrawCorners(painter, PointBox(lastMove_->to).adjusted(-1, -1, 1, 1));
    }
    painter.setPen(QPen(QColor(0x10, 0x60, 0x20), 1.5));
    painter.setBrush(QColor(0x30, 0xA0, 0x40, 0xC0));
    // QRect::center() of a 34-pixel box at left l gives l + 16. The added half pixel puts each
    // 5-pixel-radius dot between pixels l + 16 and l + 17, the box's true middle.
    for (const Square& s : hints_)
        painter.drawEllipse(PointBox(s).center() + QPointF(0.5, 0.5), 5, 5);
    if (suggestion_) {
        // Blue, so it is not taken for the last move's red corners.
        const QPointF from = PointBox(suggestion_->from).center() + QPointF(0.5, 0.5);
        const QPointF to = PointBox(suggestion_->to).center() + QPointF(0.5, 0.5);
        painter.setPen(QPen(QColor(0x10, 0x40, 0xC0, 0xD0), 3, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawLine(from, to);
        painter.drawEllipse(to, 9, 9);
    }
}

}  // namespace tolvan
