// The window's side of the one connection: wait mode, connect mode, and what
// the player sees as the link comes up, fails or ends. The link itself is the
// table's.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "main/ChatPanel.h"
#include "main/ImageControl.h"
#include "main/MainForm.h"
#include "shell/Modal.h"
#include "shell/Settings.h"

namespace tolvan {
namespace {

const QString kVersionMismatch = QStringLiteral("軟體版本不協調，請下載最新的版本");

}  // namespace

void TMainForm::WireConnection() {
    connect(table_, &Table::linkUp, this, &TMainForm::OnLinkUp);
    connect(table_, &Table::connectFailed, this, &TMainForm::OnConnectFailed);
    connect(table_, &Table::linkClosed, this, &TMainForm::OnLinkClosed);
    connect(table_, &Table::linkEnded, this, &TMainForm::OnLinkEnded);
    connect(table_, &Table::versionMismatch, this, [this] { ReportStatus(kVersionMismatch); });
    connect(table_, &Table::linesDropped, this,
            [this] { ReportStatus(QStringLiteral("送出的訊息太多，部分交談沒有送出")); });

    // Checking a radio button, by hand or from the command line, runs its action.
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RadioButton1Click();
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RadioButton2Click();
    });
    connect(ConnectButton, &QPushButton::clicked, this, &TMainForm::ConnectButtonClick);
    connect(DisconnectButton, &QPushButton::clicked, this, &TMainForm::DisconnectButtonClick);
    connect(DisconnectButton2, &QPushButton::clicked, this, &TMainForm::DisconnectButtonClick);
    // Enter in the address box is the connect button's.
    connect(IPEdit, &QLineEdit::returnPressed, this, [this] {
        if (ConnectButton->isVisible() && ConnectButton->isEnabled()) ConnectButton->click();
    });
}

bool TMainForm::SessionUp() const {
    return table_->Linked();
}

void TMainForm::StartListening() {
    QString whyNot;
    if (table_->Wait(&whyNot)) {
        ReportStatus(QStringLiteral("等候連線..."));
        PrepareCues();
        return;
    }
    // Nobody could reach this copy: say so and leave wait mode, so that
    // choosing it again tries again.
    ReportStatus(whyNot);
    RadioButton2->setChecked(true);
}

void TMainForm::RadioButton1Click() {
    if (!LeaveComputerFor()) {
        const QSignalBlocker quiet(RadioButton2);
        RadioButton2->setChecked(true);
        return;
    }
    IPEditLabel->hide();
    IPEdit->hide();
    ConnectButton->hide();
    DisconnectButton->hide();
    if (table_->Waiting())
        ReportStatus(QStringLiteral("等候連線..."));
    else
        StartListening();
}

void TMainForm::RadioButton2Click() {
    IPEditLabel->show();
    IPEdit->show();
    ConnectButton->show();
    DisconnectButton->show();
    table_->StopWaiting();
}

void TMainForm::ConnectButtonClick() {
    if (IPEdit->text().isEmpty()) {
        ShowMessage(this, QStringLiteral("請輸入伺服器位置"));
        return;
    }
    if (!LeaveComputerFor()) return;
    RadioButton1->setEnabled(false);
    RadioButton2->setEnabled(false);
    ConnectButton->setEnabled(false);
    DisconnectButton->setEnabled(true);
    // Says at once that something is under way, and clears the last failure.
    ReportStatus(QStringLiteral("連線中..."));
    table_->Dial(IPEdit->text());
    PrepareCues();
    Settings().SetAddress(IPEdit->text());
}

void TMainForm::UnlockConnectControls() {
    ConnectButton->setEnabled(true);
    DisconnectButton->setEnabled(false);
    RadioButton1->setEnabled(true);
    RadioButton2->setEnabled(true);
}

void TMainForm::OnConnectFailed(ConnectFailure why) {
    ReportStatus(why == ConnectFailure::Failed ? QStringLiteral("不能連線")
                                               : QStringLiteral("找不到伺服器"));
    if (why == ConnectFailure::NotFound) UnlockConnectControls();
}

// Both ways into a session end here: chat and new game open, versions exchanged.
void TMainForm::OnLinkUp(bool tookTheCall, const QString& peerAddress) {
    if (tookTheCall) {
        RadioButton1->setEnabled(false);
        RadioButton2->setEnabled(false);
        ConnectButton->setEnabled(false);
        DisconnectButton->setEnabled(true);
        DisconnectButton2->show();
        ReportStatus(QStringLiteral("已和 %1 連線").arg(peerAddress));
    } else {
        ReportStatus(QStringLiteral("已連線到 ") + peerAddress);
    }
    chat_->SetOpen(true);
    titleOpponent_ = peerAddress;
    ShowTitle();
    // A held game keeps 新局 off until the peer has said what it holds.
    NewGameButton->setEnabled(!CurrentMatch().AwaitingResumeAnswer());
    PlayCue("connect");
}

void TMainForm::OnLinkClosed() {
    DisconnectButton2->hide();
    UnlockConnectControls();
}

// Once a session, whoever ended it.
void TMainForm::OnLinkEnded() {
    chat_->SetOpen(false);
    NewGameButton->setEnabled(false);
    titleOpponent_.clear();
    ShowTitle();
    if (ComputerChatLabel->text() != kVersionMismatch) ReportStatus(QStringLiteral("已中斷連線"));
    PlayCue("disconnect");
}

void TMainForm::DisconnectButtonClick() {
    if (!AskYesNo(this, QStringLiteral("確定中斷連線嗎?"))) return;
    const bool attempt = !table_->Linked() && !ConnectButton->isEnabled();
    table_->Leave();
    if (!attempt) return;
    // The call was still under way: "連線中..." must not stay.
    ReportStatus(QStringLiteral("已取消連線"));
    PlayCue("disconnect");
}

}  // namespace tolvan
