// The window's controls are made alike: at a fixed place on the client area,
// named as the rest of the program and the tests know them.
#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace tolvan {

class ImageControl;

ImageControl* MakeImage(QWidget* parent, const QString& name, const QString& resource,
                        const QRect& geometry);
// A label whose text (a peer's, too) is never interpreted.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QRect& geometry);
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption,
                        const QRect& geometry);
// Bytes of the peer that were not text show as U+FFFD; the logs keep them.
QString PeerText(const QString& text);

}  // namespace tolvan
