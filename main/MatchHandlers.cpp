// The window's side of the match: its buttons, the clock's tick and the
// received match messages go to the Match; what the Match shows lands on the
// controls.
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "main/ImageControl.h"
#include "main/MainForm.h"
#include "main/NewGameForm.h"
#include "shell/Modal.h"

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
    connect(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
    connect(Image1, &ImageControl::clicked, this, [this] { Image1Click(); });
    connect(Image1, &ImageControl::mouseMoved, this, &TMainForm::Image1MouseMove);
    for (ImageControl* piece : PieceImages)
        connect(piece, &ImageControl::clicked, this, &TMainForm::r_1Click);
}

qint64 TMainForm::ElapsedMs() const {
    return options_.elapsedMs ? options_.elapsedMs() : monotonic_.elapsed();
}

void TMainForm::NewGameButtonClick() {
    TNewGameForm dialog(this);
    newGameDialog_ = &dialog;
    match_.BeginNewGameChoice();
    ExecModal(dialog);
    newGameDialog_ = nullptr;
    // StartOwnGame refuses when the peer's game overtook the choice.
    if (!dialog.Cancelled() && !SessionUp())
        ReportStatus(QStringLiteral("沒有連線，不能開始新局"));
    else if (!dialog.Cancelled())
        match_.StartOwnGame(dialog.TimeIndex(), dialog.Handicap(), ElapsedMs());
    match_.EndNewGameChoice();
}

// The peer's game came first: the dialog closes as if cancelled.
void TMainForm::CancelNewGameChoice() {
    if (newGameDialog_) newGameDialog_->reject();
}

void TMainForm::DrawGameButtonClick() {
    if (!AskYesNo(this, QStringLiteral("確定提出和局嗎?"))) return;
    match_.OfferDraw();
}

void TMainForm::SurrenderButtonClick() {
    if (!AskYesNo(this, QStringLiteral("確定投降嗎?"))) return;
    match_.Surrender();
}

void TMainForm::Timer1Timer() {
    match_.Tick(ElapsedMs());
}

// The question stays open without holding up the lines that follow the offer.
void TMainForm::AskDrawOffer() {
    drawQuestion_ = AskYesNoLater(this, QStringLiteral("接受和局提議嗎?"),
                                  [this](bool accept) { match_.AnswerDrawOffer(accept); });
}

void TMainForm::CloseDrawQuestion() {
    delete drawQuestion_.data();
}

void TMainForm::OnNewGame(int timeIndex, int handicap) {
    match_.ReceiveNewGame(timeIndex, handicap, ElapsedMs());
}

void TMainForm::OnMove(const MoveMessage& move) {
    match_.ReceiveMove({{move.fromCol, move.fromRow}, {move.toCol, move.toRow}}, move.text,
                       ElapsedMs());
}

void TMainForm::OnWin() {
    match_.ReceiveWin();
}

void TMainForm::OnClock(int seconds) {
    match_.ReceiveClock(seconds);
}

void TMainForm::OnTimeUp() {
    match_.ReceiveTimeUp();
}

void TMainForm::OnDrawOffer() {
    match_.ReceiveDrawOffer();
}

void TMainForm::OnDrawAccepted() {
    match_.ReceiveDrawAccepted();
}

void TMainForm::OnDrawRefused() {
    match_.ReceiveDrawRefused();
}

void TMainForm::OnSurrender() {
    match_.ReceiveSurrender();
}

void TMainForm::ReportStatus(const std::string& text) {
    ReportStatus(FromUtf8(text));
}

void TMainForm::LogEvent(const std::string& text) {
    AppendEvent(FromUtf8(text));
}

void TMainForm::OwnRemark(const std::string& text) {
    const QString t = FromUtf8(text);
    ShowMyBubble(t);
    AddOwnChatEntry(t);
}

void TMainForm::OpponentRemark(const std::string& text) {
    const QString t = FromUtf8(text);
    ShowOpponentBubble(t);
    AddOpponentChatEntry(t);
}

void TMainForm::TurnTaken() {
    DropPickUp();
}

void TMainForm::SetClockRange(int maximum) {
    ProgressBar1->setRange(0, maximum);
}

void TMainForm::SetClockValue(int seconds) {
    ProgressBar1->setValue(seconds);
}

void TMainForm::SetClockTicking(bool on) {
    if (on)
        Timer1->start();
    else
        Timer1->stop();
}

}  // namespace tolvan
