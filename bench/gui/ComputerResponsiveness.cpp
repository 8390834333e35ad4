// The window's thread during a game against the computer at the fastest level
// and during a running analysis: the longest gap between two loop turns, and
// how soon the computer's move is on the board after the player's. Part of
// tolvan-responsiveness; needs Debian's engine.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "bench/gui/BoardClicks.h"
#include "bench/gui/LoopProbe.h"
#include "bench/gui/RunUntil.h"
#include "engine/PositionAnalysis.h"
#include "engine/UciEngine.h"
#include "main/AnalysisPanel.h"
#include "main/ImageControl.h"
#include "main/MainForm.h"
#include "rules/Geometry.h"
#include "rules/LegalMoves.h"
#include "tests/gui/Controls.h"

using namespace tolvan::controls;

namespace tolvan {
namespace {

// Plays the move by its from and to squares, as a player's two clicks.
void Click(TMainForm& form, Move move) {
    PlayMove(form, move.from, move.to);
}

}  // namespace

// Returns false when it cannot be measured here.
bool MeasureComputer() {
    // With no engine, this prints a note and returns true, so the caller does not fail.
    if (UciEngine::FindProgram().isEmpty()) {
        std::printf("computer game: no fairy-stockfish here, not measured\n");
        return true;
    }
    MainFormOptions options;
    options.port = 0;
    TMainForm form(options);
    ComputerGame game;
    game.timeIndex = 1;
    game.level = kWeakestLevel;
    QString whyNot;
    // Fails if the computer game cannot start or is not running within 10 s.
    if (!form.table().PlayComputer(game, &whyNot)) return false;
    if (!RunUntil([&] { return form.CurrentMatch().GameRunning(); }, 10000)) return false;

    // The probe starts once the game runs, so its gap covers only the moves played below.
    LoopProbe gaps;
    gaps.Start();
    std::vector<double> answerMs;
    // At most 12 player moves are made, stopping early if the game ends.
    for (int i = 0; i < 12 && form.CurrentMatch().GameRunning(); ++i) {
        if (!RunUntil([&] { return form.MyTurn(); }, 10000)) return false;
        Position scratch = form.Game();
        std::vector<Move> legal;
        ForEachLegalMove(scratch, [&](Move m) { legal.push_back(m); });
        const std::size_t before = form.CurrentMatch().Moves().size();
        QElapsedTimer t;
        t.start();
        // The move is picked by a fixed index: at i = 3 with 40 legal moves, this is 21 mod 40,
        // which is move 21.
        Click(form, legal[static_cast<std::size_t>(i * 7) % legal.size()]);
        // Waits for two more moves, the player's and the computer's reply, or for the game to end.
        if (!RunUntil(
                [&] {
                    return form.CurrentMatch().Moves().size() >= before + 2 ||
                           !form.CurrentMatch().GameRunning();
                },
                10000))
            return false;
        // A time is recorded only when the computer replied; a game ended by the player's move
        // adds none.
        if (form.CurrentMatch().Moves().size() >= before + 2)
            answerMs.push_back(t.nsecsElapsed() / 1e6);
    }
    const double gameGap = gaps.LongestMs();
    // Surrendering ends the game before the analysis part starts.
    form.table().Surrender();

    // Restarting the probe clears the game's gap, so the analysis gap is measured on its own.
    gaps.Start();
    Analysis1(form)->trigger();  // on
    QElapsedTimer t;
    t.start();
    RunUntil([] { return false; }, 2000);
    // The depth is read after 2 s of analysis.
    const int depth = Analysis(form)->Analysis().Lines().Depth();
    const double analysisGap = gaps.LongestMs();
    Analysis1(form)->trigger();  // off

    std::sort(answerMs.begin(), answerMs.end());
    if (answerMs.empty()) return false;
    // The median index is size/2: with 12 answers, this is index 6, the upper of the middle pair.
    std::printf(
        "computer game at level 1, %d answers: move on the board after the player's in "
        "median %.1f ms, max %.1f ms\n",
        static_cast<int>(answerMs.size()), answerMs[answerMs.size() / 2], answerMs.back());
    std::printf("longest gap between event-loop turns during the computer game: %.1f ms\n",
                gameGap);
    std::printf("analysis of the game's last position: depth %d in 2 s, longest gap %.1f ms\n",
                depth, analysisGap);
    return true;
}

}  // namespace tolvan
