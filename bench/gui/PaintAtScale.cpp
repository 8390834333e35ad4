// How long the window takes to be built and painted at a window size, inside
// the process: from before the window is made until its first paint has been
// flushed to the screen. Run under a real X display (Xvfb), once per size:
//
//   tolvan-paint-scale 100      tolvan-paint-scale 200
//
// Prints "scale 200: built 41.2 ms, painted 63.0 ms". The size is set as the
// program's own start sets it (QT_SCALE_FACTOR before the application).
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "main/MainForm.h"
#include "shell/QtCuePlayer.h"

namespace {

class FirstPaint : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen) {
            seen = true;
            // After this paint and the flush that follows it in the same pass.
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }
    bool seen = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    const int percent = argc > 1 ? std::atoi(argv[1]) : 100;
    if (percent < 100 || percent > 300) return 2;
    QElapsedTimer clock;
    clock.start();
    qputenv("QT_SCALE_FACTOR", QByteArray::number(percent / 100.0));
    QApplication app(argc, argv);
    tolvan::QtCuePlayer cues;
    tolvan::MainFormOptions options;
    options.cues = &cues;
    tolvan::TMainForm form(std::move(options));
    const double built = clock.nsecsElapsed() / 1e6;
    FirstPaint watch;
    form.installEventFilter(&watch);
    form.show();
    QTimer::singleShot(10000, &app, [] { QCoreApplication::exit(1); });
    const int status = app.exec();
    std::printf("scale %d: built %.1f ms, painted %.1f ms\n", percent, built,
                clock.nsecsElapsed() / 1e6);
    return status;
}
