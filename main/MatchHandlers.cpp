// The window's side of the match: its buttons go to the table; what the
// match shows lands on the controls.
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "main/ChatPanel.h"
#include "main/ClockPanel.h"
#include "main/ImageControl.h"
#include "main/MainForm.h"
#include "main/NewGameForm.h"
#include "main/board/BoardView.h"
#include "main/computer/ComputerControls.h"
#include "match/Remarks.h"
#include "shell/Modal.h"
#include "shell/Translated.h"

namespace tolvan {
namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

void TMainForm::WireMatch() {
    connect(NewGameButton, &QPushButton::clicked, this, &TMainForm::NewGameButtonClick);
    connect(DrawGameButton, &QPushButton::clicked, this, &TMainForm::DrawGameButtonClick);
    connect(SurrenderButton, &QPushButton::clicked, this, &TMainForm::SurrenderButtonClick);
    connect(board_, &BoardView::moveChosen, table_, &Table::PlayMove);
    connect(board_, &BoardView::pickedOutOfTurn, table_, &Table::TryOutOfTurn);
}

void TMainForm::NewGameButtonClick() {
    if (table_->Computer()) return computer_->ComputerGame1Click();  // another game against it
    TNewGameForm dialog(this);
    newGameDialog_ = &dialog;
    table_->BeginNewGameChoice();
    ExecModal(dialog);
    newGameDialog_ = nullptr;
    // The table refuses when the peer's game overtook the choice, or the link went.
    if (!dialog.Cancelled() &&
        table_->StartGame(dialog.TimeIndex(), dialog.Handicap()) == Table::StartResult::NoLink)
        ReportStatus(tr("沒有連線，不能開始新局"));
    table_->EndNewGameChoice();
}

// The peer's game came first: the dialog closes as if cancelled.
void TMainForm::CancelNewGameChoice() {
    if (newGameDialog_) newGameDialog_->reject();
}

// A question about the game asked in the player's own time says that the time runs.
QString TMainForm::WhileTheClockRuns(const QString& question) const {
    if (!CurrentMatch().ClockTicking()) return question;
    return question + tr("\n（計時中）");
}

void TMainForm::DrawGameButtonClick() {
    if (!AskYesNo(this, WhileTheClockRuns(tr("確定提出和局嗎?")))) return;
    table_->OfferDraw();
}

void TMainForm::SurrenderButtonClick() {
    if (!AskYesNo(this, WhileTheClockRuns(tr("確定投降嗎?")))) return;
    table_->Surrender();
}

void TMainForm::Timer1Timer() {
    table_->Tick();
}

// The question stays open without holding up the lines that follow the offer.
void TMainForm::AskDrawOffer() {
    drawQuestion_ = AskYesNoLater(this, WhileTheClockRuns(tr("接受和局提議嗎?")),
                                  [this](bool accept) { table_->AnswerDrawOffer(accept); });
}

void TMainForm::CloseDrawQuestion() {
    delete drawQuestion_.data();
}

// Nobody to move; a new game or a surrender ends the game.
void TMainForm::ShowGamePaused() {
    ShowGameOver(true);
    SurrenderButton->setEnabled(true);
}

void TMainForm::ReportStatus(const UiText& text) {
    ReportStatus(Translated(text));
}

// A refused move's reason stays until the next move, not for ten moves.
void TMainForm::ClearRefusal() {
    const QString shown = ComputerChatLabel->text();
    for (const MarkedText refusal : remark::kMoveRefusals) {
        if (shown == Translated(refusal)) ComputerChatLabel->clear();
    }
}

void TMainForm::LogEvent(const UiText& text) {
    AppendEvent(Translated(text));
}

void TMainForm::OwnRemark(const UiText& text) {
    const QString t = Translated(text);
    chat_->ShowMyBubble(t);
    chat_->AddOwnChatEntry(t);
}

void TMainForm::OpponentRemark(const UiText& text) {
    const QString t = Translated(text);
    chat_->ShowOpponentBubble(t);
    chat_->AddOpponentChatEntry(t);
}

// The bubble and the chat viewer show the move as the list writes it; the
// chat log keeps the mover's own words.
void TMainForm::MoveRemark(bool own, const std::string& text, const std::string& shown) {
    chat_->AddMoveRemark(own, FromUtf8(text), FromUtf8(shown));
}

void TMainForm::TurnTaken() {
    board_->DropPickUp();
}

void TMainForm::SetClockRange(int maximum) {
    clock_->SetClockRange(maximum);
}

void TMainForm::SetClockValue(int seconds) {
    clock_->SetClockValue(seconds);
}

}  // namespace tolvan
