// How the window fares while the home router is asked for port 2003: the
// time 等候連線 takes to return (the listener up), the time until the
// router's answer, the longest gap between two turns of the event loop
// meanwhile, and the same when waiting ends. Meant to run in the home
// namespace of the router tests (scripts/measure-router-window); with
// --switch-off the router is never asked. Prints one line of figures.
// Run: QT_QPA_PLATFORM=offscreen build/bench/gui/tolvan-router-wait [--switch-off]
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <functional>

#include "bench/gui/LoopProbe.h"
#include "bench/gui/RunUntil.h"
#include "main/MainForm.h"
#include "net/router/MappingOutcome.h"
#include "shell/Settings.h"
#include "tests/gui/Controls.h"

using namespace tolvan::controls;

namespace tolvan {
namespace {

using router::MappingOutcome;

}  // namespace
}  // namespace tolvan

int main(int argc, char* argv[]) {
    using namespace tolvan;
    QApplication app(argc, argv);
    const bool switchOff = argc > 1 && std::strcmp(argv[1], "--switch-off") == 0;
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    qputenv("XDG_DATA_HOME", (config.path() + QStringLiteral("/data")).toUtf8());
    WriteSetting(kSettingsKey, QStringLiteral("RouterPort"),
                 switchOff ? QStringLiteral("0") : QStringLiteral("1"));

    TMainForm form;  // port 2003, not waiting yet
    const char* answer = "none";
    QElapsedTimer clock;
    qint64 answerNs = -1;
    QObject::connect(&form.table().Door(), &RouterDoor::outcomeReported,
                     [&](const MappingOutcome& outcome) {
                         if (answerNs >= 0) return;
                         answerNs = clock.nsecsElapsed();
                         answer = KindName(outcome.kind);
                     });

    LoopProbe probe;
    probe.Start();
    RunUntil([] { return false; }, 200);
    probe.Start();
    clock.start();
    RadioButton1(form)->setChecked(true);  // 等候連線
    const double listenerMs = clock.nsecsElapsed() / 1e6;
    if (!form.table().Waiting()) return 1;
    RunUntil([&] { return answerNs >= 0; }, switchOff ? 3500 : 8000);
    const double answerMs = answerNs / 1e6;
    const double waitGapMs = probe.LongestMs();
    const double waitGapAtMs = probe.LongestAtMs();

    probe.Start();
    clock.restart();
    RadioButton2(form)->setChecked(true);  // connect mode: the mapping goes
    const double stopMs = clock.nsecsElapsed() / 1e6;
    RunUntil([] { return false; }, 500);
    const double stopGapMs = probe.LongestMs();

    std::printf(
        "listener %.2f ms | router %s after %.0f ms | longest loop gap %.1f ms (at %.0f ms)"
        " | leaving wait %.2f ms, gap %.1f ms\n",
        listenerMs, answer, answerMs, waitGapMs, waitGapAtMs, stopMs, stopGapMs);
    return 0;
}
