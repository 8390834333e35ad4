// The table's side of a game against the computer: seating it, starting its
// game, and its leaving, asked for or after its engine failed.
#include "engine/EngineProgram.h"
#include "table/ComputerOpponent.h"
#include "table/Table.h"

namespace tolvan {

bool Table::PlayComputer(const ComputerGame& game, QString* whyNot) {
    if (Linked()) {
        *whyNot = tr("已有連線，不能與電腦對弈");
        return false;
    }
    if (match_.GameRunning()) {
        *whyNot = tr("對局進行中，不能與電腦對弈");
        return false;
    }
    if (const QString problem = EngineProgramProblem(game.program); !problem.isEmpty()) {
        *whyNot = problem;
        return false;
    }
    LeaveComputer();
    // A caller must not find a table taken by the computer.
    StopWaiting();
    computer_ = new ComputerOpponent(game, *this, this);
    computer_->setObjectName(QStringLiteral("Computer"));
    connect(computer_, &ComputerOpponent::seated, this, &Table::SeatComputer);
    connect(computer_, &ComputerOpponent::failed, this, &Table::ComputerFailed);
    computer_->Start();
    return true;
}

// As a session that comes up: the match meets an opponent that can resume
// nothing but ends a game by the repetition rule, and the game the player
// chose begins.
void Table::SeatComputer() {
    opponent_ = computer_;
    match_.SetOpponent(*computer_);
    const ComputerGame& game = computer_->Settings();
    file_.SetOpponent(computer_->Name());
    const qint64 now = ElapsedMs();
    // It judges nothing itself, but keeps to the match's verdict of
    // repetition as a peer of ours would.
    const PeerAbilities computer{.repetition = true};
    match_.SessionStarted(true, computer);
    match_.PeerKnown(computer, now);
    if (game.playerRed) {
        match_.BeginNewGameChoice();
        match_.StartOwnGame(game.timeIndex, game.handicap, now);
        match_.EndNewGameChoice();
    } else {
        computer_->OpenGame();
    }
    emit computerSeated();
}

void Table::LeaveComputer() {
    if (!computer_) return;
    if (opponent_ == computer_ && match_.GameRunning()) match_.SessionEnded(ElapsedMs());
    opponent_ = &link_;
    match_.SetOpponent(link_);
    computer_->disconnect(this);
    // It may be inside its own signal.
    computer_->deleteLater();
    computer_ = nullptr;
    emit computerLeft();
}

// The game ends as a lost link ends one, without a winner, and its record is
// kept; the reason stays on the status line, after the game's end.
void Table::ComputerFailed(const QString& text) {
    if (opponent_ == computer_ && match_.GameRunning()) match_.SessionEnded(ElapsedMs());
    view_.ReportStatus(UiText::AsIs(text.toStdString()));
    LeaveComputer();
}

}  // namespace tolvan
