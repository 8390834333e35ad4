// A picture on the window that reports clicks and mouse moves, like the
// board, the piece images, the lamps and the two icons.
#pragma once

#include <QLabel>

namespace tolvan {

class ImageControl : public QLabel {
    Q_OBJECT
  public:
    explicit ImageControl(QWidget* parent, const QString& name, const QString& resource = {});

    // Left and top in the parent's coordinates, as the board geometry uses them.
    int Left() const { return x(); }
    int Top() const { return y(); }
    void MoveTo(int left, int top) { move(left, top); }

  signals:
    void clicked(ImageControl* image);
    void mouseMoved(int x, int y);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    bool pressed_ = false;
};

// A text label that can be clicked (the status line).
class ClickableLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace tolvan
