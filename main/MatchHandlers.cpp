// The window's side of the match: what the match shows lands on the parts
// and controls.
#include <utility>

#include "main/ChatPanel.h"
#include "main/ClockPanel.h"
#include "main/GameButtons.h"
#include "main/ImageControl.h"
#include "main/MainForm.h"
#include "main/board/BoardView.h"
#include "match/Remarks.h"
#include "shell/Translated.h"

namespace tolvan {
namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

// The peer's game came first: the dialog closes as if cancelled.
void TMainForm::CancelNewGameChoice() {
    buttons_->CancelNewGameChoice();
}

// The question stays open without holding up the lines that follow the offer.
void TMainForm::AskDrawOffer() {
    buttons_->AskDrawOffer();
}

void TMainForm::CloseDrawQuestion() {
    buttons_->CloseDrawQuestion();
}

// Nobody to move; a new game or a surrender ends the game.
void TMainForm::ShowGamePaused() {
    ShowGameOver(true);
    buttons_->ShowGamePaused();
}

void TMainForm::ReportStatus(const UiText& text) {
    ReportStatus(Translated(text));
}

void TMainForm::RefuseMove(const UiText& why) {
    ReportStatus(why);
    refusalShown_ = true;
}

// A refused move's reason stays until the next move, not for ten moves.
void TMainForm::ClearRefusal() {
    if (std::exchange(refusalShown_, false)) ComputerChatLabel->clear();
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
