// A one-line text that runs from right to left across its box and comes
// round again, drawn in the palette's window-text colour on its window colour.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

namespace tolvan {

// Where the text's left edge stands after elapsedMs: it enters at the right
// edge, moves left at pixelsPerSecond, and starts again once wholly gone.
int ScrollPosition(qint64 elapsedMs, int viewWidth, int textWidth, int pixelsPerSecond);

class ScrollingText : public QWidget {
    Q_OBJECT

  public:
    explicit ScrollingText(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    QString text_;
    QTimer frame_;
    QElapsedTimer clock_;
};

}  // namespace tolvan
