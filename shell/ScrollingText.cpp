#include "shell/ScrollingText.h"

#include <QPainter>

namespace tolvan {
namespace {

constexpr int kPixelsPerSecond = 40;
constexpr int kFrameMs = 25;

}  // namespace

int ScrollPosition(qint64 elapsedMs, int viewWidth, int textWidth, int pixelsPerSecond) {
    const qint64 lap = qint64(viewWidth) + qMax(textWidth, 1);
    const qint64 travelled = elapsedMs * pixelsPerSecond / 1000 % lap;
    return static_cast<int>(viewWidth - travelled);
}

ScrollingText::ScrollingText(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    frame_.setInterval(kFrameMs);
    connect(&frame_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    clock_.start();
}

void ScrollingText::setText(const QString& text) {
    text_ = text;
    update();
}

void ScrollingText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const int textWidth = fontMetrics().horizontalAdvance(text_);
    const int x = ScrollPosition(clock_.elapsed(), width(), textWidth, kPixelsPerSecond);
    painter.drawText(QRect(x, 0, textWidth, height()), Qt::AlignLeft | Qt::AlignVCenter, text_);
}

// Frames are drawn only while the text can be seen.
void ScrollingText::showEvent(QShowEvent*) {
    frame_.start();
}
void ScrollingText::hideEvent(QHideEvent*) {
    frame_.stop();
}

}  // namespace tolvan
