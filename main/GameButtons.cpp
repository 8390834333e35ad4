/*
 * Builds 新局, 和局 and 投降 on the client area, all disabled, and turns their clicks into calls on the
 * table after a dialog or a yes/no question. Against the computer, 新局 emits computerGameWanted
 * instead of opening the dialog. The window switches the buttons through ShowGameStarted,
 * ShowGameOver, ShowGamePaused and EnableNewGame. newGameDialog_ and drawQuestion_ are QPointers
 * to the boxes that are open, so CancelNewGameChoice and CloseDrawQuestion can close them, and the
 * pointers read as null once those boxes are gone.
 */
#include "main/GameButtons.h"

#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>

#include "main/Controls.h"
#include "main/NewGameForm.h"
#include "shell/Modal.h"
#include "table/Table.h"

namespace tolvan {

GameButtons::GameButtons(Table& table, QWidget* client)
    : QObject(client), table_(table), client_(client) {
    setObjectName(QStringLiteral("GameButtons"));
    NewGameButton =
        MakeButton(client, QStringLiteral("NewGameButton"), tr("新局..."), {381, 8, 50, 25});
    DrawGameButton =
        MakeButton(client, QStringLiteral("DrawGameButton"), tr("和局"), {381, 40, 50, 25});
    SurrenderButton =
        MakeButton(client, QStringLiteral("SurrenderButton"), tr("投降"), {381, 72, 50, 25});
    for (QPushButton* b : {NewGameButton, DrawGameButton, SurrenderButton}) b->setEnabled(false);
    connect(NewGameButton, &QPushButton::clicked, this, &GameButtons::NewGameButtonClick);
    connect(DrawGameButton, &QPushButton::clicked, this, &GameButtons::DrawGameButtonClick);
    connect(SurrenderButton, &QPushButton::clicked, this, &GameButtons::SurrenderButtonClick);
    // Ctrl+N anywhere in the window, as the desktop's programs have it.
    auto* newGame = new QShortcut(QKeySequence::New, client);
    connect(newGame, &QShortcut::activated, this, [this] {
        // Ctrl+N clicks only an enabled button, so it follows the same rules as the button.
        if (NewGameButton->isEnabled()) NewGameButton->click();
    });
}

void GameButtons::NewGameButtonClick() {
    if (table_.Computer()) return emit computerGameWanted();  // another game against it
    TNewGameForm dialog(client_->window());
    // The pointer is set before BeginNewGameChoice and the modal loop, so CancelNewGameChoice can
    // reject the dialog while it runs. It is cleared before the dialog, which lives on the stack,
    // is destroyed.
    newGameDialog_ = &dialog;
    table_.BeginNewGameChoice();
    ExecModal(dialog);
    newGameDialog_ = nullptr;
    // The table refuses when the peer's game overtook the choice, or the link went.
    if (!dialog.Cancelled() &&
        table_.StartGame(dialog.TimeIndex(), dialog.Handicap()) == Table::StartResult::NoLink)
        emit statusReported(tr("沒有連線，不能開始新局"));
    // Runs on every path out of the dialog, whether it was cancelled or not, so it always pairs
    // with BeginNewGameChoice. Only a NoLink refusal reports a status.
    table_.EndNewGameChoice();
}

void GameButtons::CancelNewGameChoice() {
    if (newGameDialog_) newGameDialog_->reject();
}

// A question about the game asked in the player's own time says that the time runs.
QString GameButtons::WhileTheClockRuns(const QString& question) const {
    // For example, 確定投降嗎? with the clock running gets a second line, （計時中）.
    if (!table_.CurrentMatch().ClockTicking()) return question;
    return question + tr("\n（計時中）");
}

void GameButtons::DrawGameButtonClick() {
    if (!AskYesNo(client_->window(), WhileTheClockRuns(tr("確定提出和局嗎?")))) return;
    table_.OfferDraw();
}

void GameButtons::SurrenderButtonClick() {
    if (!AskYesNo(client_->window(), WhileTheClockRuns(tr("確定投降嗎?")))) return;
    table_.Surrender();
}

void GameButtons::AskDrawOffer() {
    // AskYesNoLater returns without waiting for the answer, which later reaches AnswerDrawOffer
    // through the callback.
    drawQuestion_ = AskYesNoLater(client_->window(), WhileTheClockRuns(tr("接受和局提議嗎?")),
                                  [this](bool accept) { table_.AnswerDrawOffer(accept); });
}

void GameButtons::CloseDrawQuestion() {
    // data() is null when no question is open or it has already closed, and deleting null does
    // nothing.
    delete drawQuestion_.data();
}

void GameButtons::ShowGameStarted() {
    NewGameButton->setEnabled(false);
    DrawGameButton->setEnabled(true);
    SurrenderButton->setEnabled(true);
}

void GameButtons::ShowGameOver(bool newGameEnabled) {
    NewGameButton->setEnabled(newGameEnabled);
    DrawGameButton->setEnabled(false);
    SurrenderButton->setEnabled(false);
}

void GameButtons::ShowGamePaused() {
    // Only surrender is switched on. The draw and new-game buttons are left as they were.
    SurrenderButton->setEnabled(true);
}

void GameButtons::EnableNewGame(bool enabled) {
    NewGameButton->setEnabled(enabled);
}

}  // namespace tolvan
