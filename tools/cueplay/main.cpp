// tolvan-cueplay STEP...: plays sound cues through the program's own cue player, in order, so
// that a recording of the sound server can show what a listener hears. A step is NAME,MS or
// NAME,MS,sleep: play the cue, then wait MS milliseconds, on the event loop or, with "sleep",
// blocking the thread the way the window does after it sends a line. Each cue is reported on
// stdout as "cue NAME MS", MS counted from the player's start.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <optional>
#include <vector>

#include "shell/QtCuePlayer.h"

namespace {

constexpr int kUsageError = 2;
// Time for the last cue to sound before the player is closed; the longest cue is under 2 s.
constexpr int kLastCueMs = 2500;
// The script starts once the player has opened its output and let it rest, as in a program
// that has been running a while: a cue at the very moment of start-up is not what is measured.
constexpr int kLeadInMs = 1500;

struct Step {
    QString cue;
    int waitMs = 0;
    bool sleep = false;
};

std::optional<Step> ParseStep(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    bool ok = false;
    Step step{parts[0], parts[1].toInt(&ok), parts.size() == 3};
    if (!ok || step.waitMs < 0) return std::nullopt;
    if (step.sleep && parts[2] != QLatin1String("sleep")) return std::nullopt;
    return step;
}

class Script {
  public:
    // Prepared as the window prepares its player when a link is being made.
    explicit Script(std::vector<Step> steps) : steps_(std::move(steps)) {
        clock_.start();
        player_.Prepare();
    }

    void Run() { Next(); }

  private:
    void Next() {
        if (next_ == steps_.size()) {
            QTimer::singleShot(kLastCueMs, qApp, &QCoreApplication::quit);
            return;
        }
        const Step& step = steps_[next_++];
        std::printf("cue %s %lld\n", qPrintable(step.cue),
                    static_cast<long long>(clock_.elapsed()));
        std::fflush(stdout);
        player_.PlaySoundCue(step.cue);
        if (step.sleep) {
            QThread::msleep(static_cast<unsigned long>(step.waitMs));
            QTimer::singleShot(0, qApp, [this] { Next(); });
        } else {
            QTimer::singleShot(step.waitMs, Qt::PreciseTimer, qApp, [this] { Next(); });
        }
    }

    tolvan::QtCuePlayer player_;
    std::vector<Step> steps_;
    size_t next_ = 0;
    QElapsedTimer clock_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    std::vector<Step> steps;
    for (const QString& argument : QCoreApplication::arguments().mid(1)) {
        std::optional<Step> step = ParseStep(argument);
        if (!step) {
            std::fprintf(stderr,
                         "tolvan-cueplay: bad step %s\nusage: tolvan-cueplay NAME,MS[,sleep]...\n",
                         qPrintable(argument));
            return kUsageError;
        }
        steps.push_back(*step);
    }
    Script script(std::move(steps));
    QTimer::singleShot(kLeadInMs, &app, [&script] { script.Run(); });
    return app.exec();
}
