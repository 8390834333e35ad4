// How long a move takes from the player's click to the other window's board:
// two windows linked over loopback play a game of quiet moves, one at a
// time with a pause longer than the pace between lines, and each move is
// timed from the click until the other copy has played it.
// Run: QT_QPA_PLATFORM=offscreen build/bench/gui/tolvan-move-to-board [moves]
#include <QApplication>
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/gui/BoardClicks.h"
#include "bench/gui/RunUntil.h"
#include "main/GameButtons.h"
#include "main/MainForm.h"
#include "main/NewGameForm.h"
#include "net/Protocol.h"
#include "net/WSocket.h"
#include "rules/LegalMoves.h"
#include "shell/Modal.h"
#include "table/Table.h"
#include "tests/gui/Controls.h"

using namespace tolvan::controls;

namespace tolvan {
namespace {

// A quiet legal move, picked by a fixed walk so that every run plays the
// same game: no capture, so the game cannot end by one.
std::optional<Move> QuietMove(TMainForm& form, unsigned& seed) {
    Position position = form.CurrentMatch().position();
    std::vector<Move> quiet;
    ForEachLegalMove(position, [&](Move m) {
        if (position.board[m.to] == kEmpty) quiet.push_back(m);
    });
    if (quiet.empty()) return std::nullopt;
    seed = seed * 1103515245u + 12345u;
    return quiet[(seed >> 16) % quiet.size()];
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

}  // namespace
}  // namespace tolvan

int main(int argc, char* argv[]) {
    using namespace tolvan;
    QApplication app(argc, argv);
    const int wanted = argc > 1 ? std::max(2, std::atoi(argv[1])) : 60;
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    qputenv("XDG_DATA_HOME", (config.path() + QStringLiteral("/data")).toUtf8());
    ScopedModalAnswerer answerer([](QDialog& dialog) {
        if (auto* form = dynamic_cast<TNewGameForm*>(&dialog)) {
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
    RunUntil([] { return false; }, 700);
    a.Buttons().NewGameButtonClick();
    if (!RunUntil([&] { return b.CurrentMatch().GameRunning(); })) return 1;

    std::vector<double> ms;
    unsigned seed = 2003;
    for (int i = 0; i < wanted && a.CurrentMatch().GameRunning(); ++i) {
        TMainForm& mover = i % 2 == 0 ? a : b;
        TMainForm& other = i % 2 == 0 ? b : a;
        if (!RunUntil([&] { return mover.MyTurn(); })) return 1;
        // Past the pace between lines, as after a player's thought: what is
        // timed is the link, not a line still waiting its turn.
        RunUntil([] { return false; }, kLinePause.count() + 100);
        const std::optional<Move> move = QuietMove(mover, seed);
        if (!move) break;
        const std::size_t before = other.CurrentMatch().Moves().size();
        QElapsedTimer t;
        t.start();
        PlayMove(mover, move->from, move->to);
        if (!RunUntil([&] { return other.CurrentMatch().Moves().size() > before; }, 5000)) {
            std::fprintf(stderr, "move %d never reached the other board\n", i + 1);
            return 1;
        }
        ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    if (ms.empty()) return 1;
    std::printf(
        "click to the other board over loopback, %zu moves: median %.2f ms, "
        "90th percentile %.2f ms, max %.2f ms\n",
        ms.size(), Percentile(ms, 0.5), Percentile(ms, 0.9), Percentile(ms, 1.0));
    return 0;
}
