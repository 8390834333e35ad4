// Lines shown one after another in the same place, each fading in, staying
// a while and fading out; an empty line is a pause. After the last line it
// begins again. Only the text is drawn, so what lies beneath shows through.
#pragma once

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace tolvan {

struct FadeStep {
    int line = 0;          // which line is up
    double opacity = 0.0;  // 0 (unseen) to 1 (full colour)
};

// The line up and how strongly it shows, elapsedMs after the start.
FadeStep FadeAt(qint64 elapsedMs, int lineCount);

class TextFader : public QWidget {
    Q_OBJECT

  public:
    explicit TextFader(QWidget* parent = nullptr);

    void setLines(const QStringList& lines);
    const QStringList& lines() const { return lines_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    QStringList lines_;
    QTimer frame_;
    QElapsedTimer clock_;
};

}  // namespace tolvan
