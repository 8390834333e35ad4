#include "main/MainForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QTimer>

#include "logs/LogForm.h"
#include "main/BoardMarks.h"
#include "main/ChatPanel.h"
#include "main/ClockPanel.h"
#include "main/Controls.h"
#include "main/GameButtons.h"
#include "main/ImageControl.h"
#include "main/MainMenu.h"
#include "main/StartupSwitches.h"
#include "main/TimeStamp.h"
#include "main/WindowSizeMenu.h"
#include "main/WindowTitle.h"
#include "main/board/BoardView.h"
#include "main/computer/ComputerControls.h"
#include "main/review/GameReview.h"
#include "match/MatchEvents.h"
#include "shell/Modal.h"
#include "shell/Settings.h"
#include "shell/SoundCues.h"
#include "shell/Translated.h"

namespace tolvan {
namespace {

const char* const kExitQuestion = QT_TRANSLATE_NOOP("tolvan::TMainForm", "確定要結束嗎?");
// What a newcomer sees first: the ways to begin, broken where the narrow
// status label would otherwise split a word.
const char* const kHowToBegin =
    QT_TRANSLATE_NOOP("tolvan::TMainForm", "等候連線、\n連線，或\n與電腦對弈");
// The longest the program stays after its window has gone, for the line
// that tells the peer it leaves: the link's own close drain is shorter.
constexpr std::chrono::milliseconds kLeavingWait{3000};
// The same when a signal asks the program to end: whoever sent it (a
// logout, a shutdown) waits only so long, and the router and children need
// their moment after it.
constexpr std::chrono::milliseconds kLeavingWaitOnSignal{1500};

}  // namespace

TMainForm::TMainForm(MainFormOptions options, QWidget* parent)
    : QMainWindow(parent), options_(std::move(options)) {
    Table::Options table;
    table.link.port = options_.port;
    table.link.linePace = options_.linePace;
    table.link.times = options_.linkTimes;
    table.elapsedMs = options_.elapsedMs;
    table.heldGamePath = options_.heldGamePath;
    table.wallMs = options_.wallMs;
    table.identityPath = options_.identityPath;
    table.knownPeersPath = options_.knownPeersPath;
    table_ = new Table(std::move(table), *this, this);
    table_->setObjectName(QStringLiteral("Table"));
    setObjectName(QStringLiteral("MainForm"));
    title_ = new WindowTitle(this);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    BuildControls();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    WireParts();
    RunCreationSteps();
}

TMainForm::~TMainForm() = default;

QString TMainForm::Stamp() const {
    return TimeStamp(options_.now ? options_.now() : QTime::currentTime());
}

// The sound output opens only once a link is being made: no cue plays before.
void TMainForm::PrepareCues() {
    if (menu_->SoundsOn() && options_.cues) options_.cues->Prepare();
}

void TMainForm::PlayCue(std::string_view name) {
    if (menu_->SoundsOn() && options_.cues)
        options_.cues->PlaySoundCue(QString::fromLatin1(name.data(), qsizetype(name.size())));
}

void TMainForm::ReportStatus(const QString& text) {
    refusalShown_ = false;
    ComputerChatLabel->setText(PeerText(text));
    AppendEvent(text);
}

QString TMainForm::StatusText() const {
    return ComputerChatLabel->text();
}

void TMainForm::ShowSessionOpen(const QString& peerAddress) {
    chat_->SetOpen(true);
    title_->SetOpponent(peerAddress);
    // A held game keeps 新局 off until the peer has said what it holds.
    buttons_->EnableNewGame(!CurrentMatch().AwaitingResumeAnswer());
}

void TMainForm::ShowSessionClosed() {
    chat_->SetOpen(false);
    buttons_->EnableNewGame(false);
    title_->SetOpponent({});
}

bool TMainForm::LeaveComputerFor() {
    return computer_->LeaveComputerFor();
}

void TMainForm::AppendEvent(const QString& text) {
    const QString line = QStringLiteral("[%1] %2").arg(Stamp(), text);
    eventLog_.Append(line);
    emit EventLogAppended(line);
}

void TMainForm::ShowGameStarted(char toMove) {
    computer_->CloseAnalysis(tr("對局開始，分析已停止"));
    review_->BeginShownGame();
    clock_->ShowGameStarted(toMove);
    buttons_->ShowGameStarted();
    board_->ResultBanner->hide();
    board_->Marks->SetCheck(std::nullopt);
}

void TMainForm::FlipTurnBulbs() {
    clock_->FlipTurnBulbs();
}

void TMainForm::ShowGameOver(bool newGameEnabled) {
    board_->DropPickUp();
    buttons_->ShowGameOver(newGameEnabled);
    computer_->RefreshComputerControls();
    clock_->ShowGameOver();
}

// Asks whether or not a game runs. The window is hidden rather than closed, so that its close
// box's question does not come a second time.
void TMainForm::Exit1Click() {
    if (AskYesNo(this, tr(kExitQuestion))) {
        hide();
        if (!LeaveBeforeQuitting(kLeavingWait)) QApplication::quit();
    }
}

void TMainForm::QuitOnSignal() {
    // exit rather than quit: quit would first ask open windows, and a box
    // waiting for an answer may be one of them.
    if (quittingOnSignal_) {
        QCoreApplication::exit(0);
        return;
    }
    quittingOnSignal_ = true;
    hide();
    if (!LeaveBeforeQuitting(kLeavingWaitOnSignal)) QCoreApplication::exit(0);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (CurrentMatch().GameRunning() && !AskYesNo(this, tr(kExitQuestion))) {
        event->ignore();
        return;
    }
    if (LeaveBeforeQuitting(kLeavingWait)) {
        event->ignore();
        hide();
        return;
    }
    QMainWindow::closeEvent(event);
}

// In a running game a peer of ours hears whether this copy holds the game
// and will come back; the program ends once that line has left. False when
// nothing was said, and the program may end at once.
bool TMainForm::LeaveBeforeQuitting(std::chrono::milliseconds wait) {
    if (!table_->Linked() || !CurrentMatch().GameRunning()) return false;
    // Bound to the window: a window that is gone ends nothing.
    const QMetaObject::Connection closed = connect(
        table_, &Table::linkClosed, this, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    if (!table_->Leave()) {
        disconnect(closed);
        return false;
    }
    QTimer::singleShot(wait, this, [] { QCoreApplication::exit(0); });
    return true;
}

void TMainForm::RunCreationSteps() {
    // A settings file that cannot be written only loses the settings.
    const Settings settings;
    if (!settings.BeginFirstRun()) {
        connection_->SetAddress(settings.Address());
        menu_->S1->setChecked(settings.Sounds());
    }
    menu_->ReadChoices();
    ShowMoveList(menu_->MoveList1->isChecked());
    // The opening position for show only: no game runs, so no piece moves. The
    // line is a prompt, not an event, and stays out of the event log.
    board_->LayOutPieces(SetupSide::Red, 0);
    ComputerChatLabel->setText(tr(kHowToBegin));
    // Before "/w" or "/j" can bring the link up: the held game is offered on it.
    table_->TakeUpHeldGame();
    switches_->Handle();
}

void TMainForm::ComputerChatLabelClick() {
    TLogForm* viewer = OpenLogViewer(this, LogKind::Events, EventLog());
    connect(this, &TMainForm::EventLogAppended, viewer, &TLogForm::AddEventLine,
            Qt::UniqueConnection);
}

void TMainForm::MovePlayed(const PlayedMove& move) {
    board_->Marks->SetLastMove(move.move);
    board_->ShowCheck();
    ClearRefusal();
    review_->MovePlayed();
}

void TMainForm::GameEnded(const MatchEnd& end) {
    ReportStatus(Translated(EndSummary(end)));
    board_->ShowResultBanner(Translated(EndSummary(end)));
    review_->GameEnded();
}

}  // namespace tolvan
