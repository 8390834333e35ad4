// The life of a game: starting it, the opponent's moves, the move clock,
// draws, surrender, and every way a game ends.
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "main/ImageControl.h"
#include "main/MainForm.h"
#include "main/NewGameForm.h"
#include "net/MessageFormat.h"
#include "net/Protocol.h"
#include "rules/Check.h"
#include "rules/Legality.h"
#include "shell/Modal.h"

namespace tolvan {
namespace {

const QString kTimeUpRemark = QStringLiteral("哎，時限到了，想不到應怎樣下啊!");
const QString kDrawOfferRemark = QStringLiteral("你我勢均力敵，算和局吧？");
const QString kDrawAcceptRemark = QStringLiteral("好，以和為貴！");
const QString kDrawRefuseRemark = QStringLiteral("嘿，我方氣勢如虹，想和局？沒那麼容易！");
const QString kSurrenderRemark = QStringLiteral("一子錯，滿盤皆落索。我投降!");

constexpr int kSecondsPerMinute = 60;
constexpr int kClockReportEvery = 5;
constexpr int kClockWarningSeconds = 10;

QString Command(std::string_view command) {
    return QString::fromLatin1(command.data(), static_cast<qsizetype>(command.size()));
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

void TMainForm::OwnRemark(const QString& text) {
    ShowMyBubble(text);
    AddOwnChatEntry(text);
}

void TMainForm::OpponentRemark(const QString& text) {
    ShowOpponentBubble(text);
    AddOpponentChatEntry(text);
}

void TMainForm::NewGameButtonClick() {
    TNewGameForm dialog(this);
    ExecModal(dialog);
    if (dialog.Cancelled()) return;
    const int timeIndex = dialog.TimeIndex();
    const int handicap = dialog.Handicap();
    SendLine(QString::fromStdString(FormatNewGame(timeIndex, handicap)));
    SetUpBoard(QStringLiteral("red"), handicap);
    gameLost_ = false;
    game_.mySide = kRedSide;
    myTurn_ = true;
    ShowGameStarted();
    gameRunning_ = true;
    ownGame_ = true;
    moveTimeLimit_ = timeIndex * kSecondsPerMinute;
    if (moveTimeLimit_ != 0) StartMoveClock();
    ReportStatus(QStringLiteral("新局開始，紅子先下。每一步限時 %1 秒").arg(moveTimeLimit_));
}

void TMainForm::OnNewGame(int timeIndex, int handicap) {
    // Both players started a game at once: the copy that took the call keeps
    // its own game as red; the one that dialled takes this one as green.
    if (acceptedSession_ && ownGame_ && gameRunning_) return;
    StopMoveClock();
    moveTimeLimit_ = timeIndex * kSecondsPerMinute;
    // A bar without range would show a busy animation instead of an empty bar.
    ProgressBar1->setRange(0, qMax(moveTimeLimit_, 1));
    ReportStatus(QStringLiteral("對方開始了新局，每一步限時 %1 秒").arg(moveTimeLimit_));
    SetUpBoard(QStringLiteral("green"), handicap);
    gameLost_ = false;
    SetMyTurn(false);
    game_.mySide = kGreenSide;
    ShowGameStarted();
    gameRunning_ = true;
    ownGame_ = false;
}

// A peer is not trusted blindly: its piece must be there, the move must obey
// the rules, and it may not leave its own general attacked (unless it takes
// ours, which ends the game).
bool TMainForm::IsAcceptableOpponentMove(Square from, Square to) {
    if (!game_.IsTheirs(game_.board[from])) return false;
    if (!IsLegalMove(game_, from.col, from.row, to.col, to.row, false)) return false;
    const PieceCode target = game_.board[to];
    if (IsGeneral(target)) return true;
    Position after = game_;
    after.board[to] = after.board[from];
    after.board[from] = kEmpty;
    return !IsGeneralAttacked(after, AttackMode::Winning);
}

void TMainForm::OnMove(const MoveMessage& move) {
    const Square from = Mirror({move.fromCol, move.fromRow});
    const Square to = Mirror({move.toCol, move.toRow});
    const QString text = QString::fromStdString(move.text);
    if (!IsAcceptableOpponentMove(from, to)) {
        ReportStatus(QStringLiteral("對方走法不合規則: %1").arg(text));
        return;
    }
    OpponentRemark(text);
    if (text.contains(QStringLiteral("無棋"))) gameLost_ = true;
    MovePiece(from.col, from.row, to.col, to.row);
    if (!gameLost_) {
        myTurn_ = true;
        FlipTurnBulbs();
        if (moveTimeLimit_ != 0) StartMoveClock();
        return;
    }
    PlayCue(QStringLiteral("lose"));
    ShowGameOver(true);
}

void TMainForm::OnWin() {
    ReportStatus(QStringLiteral("你輸了!"));
    PlayCue(QStringLiteral("lose"));
    gameLost_ = true;
    ShowGameOver(true);
}

// The clock counts real seconds since the turn began, so the pauses after
// sent lines do not slow it; each second still has its own tick of work.
void TMainForm::StartMoveClock() {
    timer1Tag_ = moveTimeLimit_;
    clockStartMs_ = ElapsedMs();
    ProgressBar1->setRange(0, moveTimeLimit_);
    ProgressBar1->setValue(moveTimeLimit_);
    Timer1->start();
}

void TMainForm::StopMoveClock() {
    Timer1->stop();
    ProgressBar1->setValue(0);
}

qint64 TMainForm::ElapsedMs() const {
    return options_.elapsedMs ? options_.elapsedMs() : monotonic_.elapsed();
}

void TMainForm::Timer1Timer() {
    // Rounded, so a tick that comes a little early still counts its second.
    const qint64 elapsed = (ElapsedMs() - clockStartMs_ + 500) / 1000;
    const int due = static_cast<int>(qMax<qint64>(0, moveTimeLimit_ - elapsed));
    while (Timer1->isActive() && timer1Tag_ > due) ClockSecond(--timer1Tag_);
}

void TMainForm::ClockSecond(int secondsLeft) {
    ProgressBar1->setValue(secondsLeft);
    if ((secondsLeft + 1) % kClockReportEvery == 0 && secondsLeft != 0)
        SendLine(QString::fromStdString(FormatClock(secondsLeft)));
    if (secondsLeft <= kClockWarningSeconds) PlayCue(QStringLiteral("clock"));
    if (secondsLeft != 0) return;
    Timer1->stop();
    OwnRemark(kTimeUpRemark);
    PlayCue(QStringLiteral("lose"));
    SendLine(Command(command::kTimeUp));
    ShowGameOver(true);
}

void TMainForm::OnClock(int seconds) {
    ProgressBar1->setValue(seconds);
}

void TMainForm::OnTimeUp() {
    OpponentRemark(kTimeUpRemark);
    PlayCue(QStringLiteral("win"));
    ShowGameOver(true);
}

void TMainForm::DrawGameButtonClick() {
    if (!AskYesNo(this, QStringLiteral("確定提出和局嗎?"))) return;
    OwnRemark(kDrawOfferRemark);
    SendLine(Command(command::kDrawOffer));
}

void TMainForm::OnDrawOffer() {
    OpponentRemark(kDrawOfferRemark);
    if (AskYesNo(this, QStringLiteral("接受和局提議嗎?"))) {
        OwnRemark(kDrawAcceptRemark);
        PlayCue(QStringLiteral("win"));
        ShowGameOver(true);
        SendLine(Command(command::kDrawAccepted));
    } else {
        OwnRemark(kDrawRefuseRemark);
        SendLine(Command(command::kDrawRefused));
    }
}

void TMainForm::OnDrawAccepted() {
    ReportStatus(QStringLiteral("和局"));
    OpponentRemark(kDrawAcceptRemark);
    PlayCue(QStringLiteral("win"));
    ShowGameOver(true);
}

void TMainForm::OnDrawRefused() {
    ReportStatus(QStringLiteral("對方不同意和局"));
    OpponentRemark(kDrawRefuseRemark);
}

void TMainForm::SurrenderButtonClick() {
    if (!AskYesNo(this, QStringLiteral("確定投降嗎?"))) return;
    OwnRemark(kSurrenderRemark);
    PlayCue(QStringLiteral("lose"));
    SendLine(Command(command::kSurrender));
    ShowGameOver(true);
}

void TMainForm::OnSurrender() {
    OpponentRemark(kSurrenderRemark);
    PlayCue(QStringLiteral("win"));
    ShowGameOver(true);
}

}  // namespace tolvan
