#include "main/MainForm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "main/BoardMarks.h"
#include "main/ImageControl.h"
#include "main/TimeStamp.h"
#include "shell/Modal.h"
#include "shell/SoundCues.h"
#include "text/ByteStandIn.h"

namespace tolvan {
namespace {

const QString kExitQuestion = QStringLiteral("確定要結束嗎?");
// The longest the program stays after its window has gone, for the line
// that tells the peer it leaves: the link's own close drain is shorter.
constexpr std::chrono::milliseconds kLeavingWait{3000};
// The same when a signal asks the program to end: whoever sent it (a
// logout, a shutdown) waits only so long, and the router and children need
// their moment after it.
constexpr std::chrono::milliseconds kLeavingWaitOnSignal{1500};

// Bytes of the peer that were not text show as U+FFFD; the logs keep them.
QString Shown(const QString& text) {
    return QString::fromStdString(ShownText(text.toStdString()));
}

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
    table_ = new Table(std::move(table), *this, this);
    table_->setObjectName(QStringLiteral("Table"));
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Tolvan"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    BuildControls();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    WireConnection();
    WireChat();
    WireMatch();
    WireMenuAndLogs();
    WireRecords();
    WireComputer();
    WireKeys();

    connect(HideMyChatTimer, &QTimer::timeout, this, [this] {
        MyChatLabel->hide();
        Image2->hide();
    });
    connect(HideOppoChatTimer, &QTimer::timeout, this, [this] {
        OpponentChatLabel->hide();
        Image3->hide();
    });
    connect(Exit1, &QAction::triggered, this, &TMainForm::Exit1Click);
    connect(S1, &QAction::triggered, this, &TMainForm::WriteSoundsSetting);

    RunCreationSteps();
}

TMainForm::~TMainForm() = default;

QString TMainForm::Stamp() const {
    return TimeStamp(options_.now ? options_.now() : QTime::currentTime());
}

// The sound output opens only once a link is being made: no cue plays before.
void TMainForm::PrepareCues() {
    if (SoundsOn() && options_.cues) options_.cues->Prepare();
}

bool TMainForm::SoundsOn() const {
    return S1->isChecked();
}

void TMainForm::PlayCue(std::string_view name) {
    if (SoundsOn() && options_.cues)
        options_.cues->PlaySoundCue(QString::fromLatin1(name.data(), qsizetype(name.size())));
}

void TMainForm::ReportStatus(const QString& text) {
    ComputerChatLabel->setText(Shown(text));
    AppendEvent(text);
}

void TMainForm::ShowMyBubble(const QString& text) {
    MyChatLabel->setText(text);
    Image2->show();
    MyChatLabel->show();
    HideMyChatTimer->stop();
    HideMyChatTimer->start();
}

void TMainForm::ShowOpponentBubble(const QString& text) {
    OpponentChatLabel->setText(Shown(text));
    Image3->show();
    OpponentChatLabel->show();
    HideOppoChatTimer->stop();
    HideOppoChatTimer->start();
}

void TMainForm::AppendEvent(const QString& text) {
    const QString line = QStringLiteral("[%1] %2").arg(Stamp(), text);
    eventLog_.Append(line);
    emit EventLogAppended(line);
}

void TMainForm::AppendChat(const QString& line, const QString& shown) {
    chatLog_.Append(line);
    chatShown_.Append(shown.isNull() ? line : shown);
    emit ChatLogAppended(line, shown.isNull() ? line : shown);
}

void TMainForm::AddOwnChatEntry(const QString& text) {
    AppendChat(QStringLiteral("[%1]  本機> %2").arg(Stamp(), text));
}

void TMainForm::AddOpponentChatEntry(const QString& text) {
    AppendChat(QStringLiteral("[%1]  對方> %2").arg(Stamp(), text));
}

void TMainForm::ShowGameStarted(char toMove) {
    CloseAnalysis(QStringLiteral("對局開始，分析已停止"));
    BeginShownGame();
    GrayBulbImage->hide();
    GreenBulbImage->setVisible(toMove == kGreenSide);
    RedBulbImage->setVisible(toMove != kGreenSide);
    NewGameButton->setEnabled(false);
    DrawGameButton->setEnabled(true);
    SurrenderButton->setEnabled(true);
    gameOnBoard_ = true;
    ResultBanner->hide();
    Marks->SetCheck(std::nullopt);
    ShowTurn();
    ShowClockText();
}

void TMainForm::FlipTurnBulbs() {
    GrayBulbImage->hide();
    GreenBulbImage->setVisible(GreenBulbImage->isHidden());
    RedBulbImage->setVisible(RedBulbImage->isHidden());
    ShowTurn();
}

void TMainForm::ShowGameOver(bool newGameEnabled) {
    DropPickUp();
    GrayBulbImage->show();
    GreenBulbImage->hide();
    RedBulbImage->hide();
    NewGameButton->setEnabled(newGameEnabled);
    DrawGameButton->setEnabled(false);
    SurrenderButton->setEnabled(false);
    Timer1->stop();
    ProgressBar1->setValue(0);
    RefreshComputerControls();
    gameOnBoard_ = false;
    ShowTurn();
    ShowClockText();
}

// Asks whether or not a game runs. The window is hidden rather than closed, so that its close
// box's question does not come a second time.
void TMainForm::Exit1Click() {
    if (AskYesNo(this, kExitQuestion)) {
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
    if (CurrentMatch().GameRunning() && !AskYesNo(this, kExitQuestion)) {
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

}  // namespace tolvan
