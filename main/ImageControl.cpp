#include "main/ImageControl.h"

#include <QMouseEvent>

#include "shell/Picture.h"

namespace tolvan {

ImageControl::ImageControl(QWidget* parent, const QString& name, const QString& resource)
    : QLabel(parent) {
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    if (!resource.isEmpty()) {
        const QPixmap pixmap = LoadPicture(resource, devicePixelRatioF());
        setPixmap(pixmap);
        if (!pixmap.isNull()) resize(pixmap.deviceIndependentSize().toSize());
    }
}

void ImageControl::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

// A click is a press and a release over the same picture.
void ImageControl::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) emit clicked(this);
}

void ImageControl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit mouseMoved(p.x(), p.y());
    QLabel::mouseMoveEvent(event);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

}  // namespace tolvan
