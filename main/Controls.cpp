/*
 * Factories that create each control on a parent widget with an object name and a fixed geometry,
 * so every panel builds its widgets alike. PeerText passes a peer's string through ShownText as a
 * UTF-8 std::string and back.
 */
#include "main/Controls.h"

#include <QLabel>
#include <QPushButton>

#include "main/ImageControl.h"
#include "text/ByteStandIn.h"

namespace tolvan {

ImageControl* MakeImage(QWidget* parent, const QString& name, const QString& resource,
                        const QRect& geometry) {
    auto* image = new ImageControl(parent, name, resource);
    image->setGeometry(geometry);
    return image;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Plain text, so markup in a peer's words is shown as typed.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(geometry);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption,
                        const QRect& geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    // Not auto-default, so focus on the button does not make it the button that Enter presses.
    button->setAutoDefault(false);
    return button;
}

QString PeerText(const QString& text) {
    return QString::fromStdString(ShownText(text.toStdString()));
}

}  // namespace tolvan
