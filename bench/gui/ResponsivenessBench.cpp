// How long the window's thread can go without turning its event loop while
// lines are sent, and how soon a surplus caller hears the busy line. Two
// windows are linked over loopback with the real pace between lines, the real
// move clock and real timers; one plays a clocked game with moves and chat
// while a probe timer notes the longest gap between two loop turns.
// The same again for a game against the computer and a running analysis.
// Run: QT_QPA_PLATFORM=offscreen build/bench/gui/tolvan-responsiveness
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/gui/BoardClicks.h"
#include "bench/gui/LoopProbe.h"
#include "bench/gui/RunUntil.h"
#include "main/ChatPanel.h"
#include "main/GameButtons.h"
#include "main/ClockPanel.h"
#include "main/ImageControl.h"
#include "main/MainForm.h"
#include "main/NewGameForm.h"
#include "net/WSocket.h"
#include "rules/Geometry.h"
#include "shell/Modal.h"
#include "tests/gui/Controls.h"

using namespace tolvan::controls;

namespace tolvan {

// The same during a game against the computer and a running analysis
// (ComputerResponsiveness.cpp).
bool MeasureComputer();

namespace {

void RunFor(int ms) {
    RunUntil([] { return false; }, ms);
}

}  // namespace
}  // namespace tolvan

int main(int argc, char* argv[]) {
    using namespace tolvan;
    QApplication app(argc, argv);
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    qputenv("XDG_DATA_HOME", (config.path() + QStringLiteral("/data")).toUtf8());
    ScopedModalAnswerer answerer([](QDialog& dialog) {
        if (auto* form = dynamic_cast<TNewGameForm*>(&dialog)) {
            form->TimeChoices->button(1)->click();  // one minute per move
            form->OKButton->click();
            return form->result();
        }
        return 0;
    });

    MainFormOptions waiting;
    waiting.arguments = {QStringLiteral("/w")};
    waiting.port = 0;
    TMainForm a(waiting);
    MainFormOptions dialling;
    dialling.port = a.table().Link().Server().LocalPort();
    TMainForm b(dialling);
    RadioButton2(b)->setChecked(true);
    IPEdit(b)->setText(QStringLiteral("127.0.0.1"));
    b.Connection().ConnectButtonClick();
    if (!RunUntil([&] { return a.table().Linked() && b.table().Linked(); })) return 1;
    RunFor(700);

    LoopProbe probe;
    probe.Start();
    a.Buttons().NewGameButtonClick();
    RunUntil([&] { return SurrenderButton(b)->isEnabled(); });
    const std::vector<std::pair<Square, Square>> moves = {{{2, 8}, {2, 6}},  {{1, 7}, {1, 6}},
                                                          {{8, 8}, {5, 8}},  {{2, 8}, {5, 8}},
                                                          {{8, 10}, {7, 8}}, {{8, 10}, {7, 8}}};
    int lines = 0;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        TMainForm& mover = i % 2 == 0 ? a : b;
        RunUntil([&] { return mover.MyTurn(); });
        RunFor(400);
        PlayMove(mover, moves[i].first, moves[i].second);
        ChatComboBox(mover)->setEditText(QStringLiteral("第 %1 步").arg(i + 1));
        mover.Chat().SendButtonClick();
        lines += 2;
    }
    // Let the clock run long enough to report itself on the wire.
    RunFor(6500);
    const double longestGap = probe.LongestMs();

    // Surplus callers while the session is up.
    std::vector<double> busyMs;
    for (int i = 0; i < 20; ++i) {
        QTcpSocket caller;
        QElapsedTimer t;
        QByteArray got;
        QObject::connect(&caller, &QTcpSocket::connected, [&] { t.start(); });
        QObject::connect(&caller, &QTcpSocket::readyRead, [&] { got += caller.readAll(); });
        caller.connectToHost(QHostAddress::LocalHost, a.table().Link().Server().LocalPort());
        if (!RunUntil([&] { return got.size() >= 21; }, 5000)) return 1;
        busyMs.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(busyMs.begin(), busyMs.end());

    std::printf("clocked game with %d moves and chat lines (%d lines queued by the script)\n",
                static_cast<int>(moves.size()), lines);
    std::printf("chat log lines: waiting copy %d, dialling copy %d\n",
                static_cast<int>(a.ChatLog().size()), static_cast<int>(b.ChatLog().size()));
    std::printf("longest gap between event-loop turns: %.1f ms\n", longestGap);
    std::printf("busy line to a third caller: median %.1f ms, max %.1f ms (20 callers)\n",
                busyMs[busyMs.size() / 2], busyMs.back());
    return MeasureComputer() ? 0 : 1;
}
