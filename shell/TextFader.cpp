#include "shell/TextFader.h"

#include <QPainter>

namespace tolvan {
namespace {

constexpr qint64 kFadeInMs = 900;
constexpr qint64 kHoldMs = 1800;
constexpr qint64 kFadeOutMs = 900;
constexpr qint64 kGapMs = 300;
constexpr qint64 kLineMs = kFadeInMs + kHoldMs + kFadeOutMs + kGapMs;
constexpr int kFrameMs = 40;

double OpacityWithinLine(qint64 t) {
    if (t < kFadeInMs) return double(t) / kFadeInMs;
    t -= kFadeInMs;
    if (t < kHoldMs) return 1.0;
    t -= kHoldMs;
    if (t < kFadeOutMs) return 1.0 - double(t) / kFadeOutMs;
    return 0.0;
}

}  // namespace

FadeStep FadeAt(qint64 elapsedMs, int lineCount) {
    if (lineCount <= 0 || elapsedMs < 0) return {};
    const qint64 slot = elapsedMs / kLineMs;
    return {static_cast<int>(slot % lineCount), OpacityWithinLine(elapsedMs % kLineMs)};
}

TextFader::TextFader(QWidget* parent) : QWidget(parent) {
    frame_.setInterval(kFrameMs);
    connect(&frame_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    clock_.start();
}

void TextFader::setLines(const QStringList& lines) {
    lines_ = lines;
    update();
}

void TextFader::paintEvent(QPaintEvent*) {
    const FadeStep step = FadeAt(clock_.elapsed(), static_cast<int>(lines_.size()));
    if (lines_.isEmpty() || step.opacity <= 0.0) return;
    QColor colour = palette().color(QPalette::WindowText);
    colour.setAlphaF(static_cast<float>(step.opacity));
    QPainter painter(this);
    painter.setPen(colour);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, lines_.at(step.line));
}

void TextFader::showEvent(QShowEvent*) {
    frame_.start();
}
void TextFader::hideEvent(QHideEvent*) {
    frame_.stop();
}

}  // namespace tolvan
