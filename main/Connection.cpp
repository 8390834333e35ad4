// The life of the one connection: wait mode, connect mode, the version check,
// turning away a second caller, and closing from either side.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>

#include "main/ImageControl.h"
#include "main/MainForm.h"
#include "net/Protocol.h"
#include "net/ReceiveLines.h"
#include "net/SendLine.h"
#include "net/SocketErrors.h"
#include "net/WSocket.h"
#include "shell/Modal.h"
#include "shell/Settings.h"

namespace tolvan {
namespace {

const QString kVersionMismatch = QStringLiteral("軟體版本不協調，請下載最新的版本");

}  // namespace

void TMainForm::WireConnection() {
    CliWSocket = new WSocket(this);
    CliWSocket->setObjectName(QStringLiteral("CliWSocket"));
    SrvWSocket = new WSocket(this);
    SrvWSocket->setObjectName(QStringLiteral("SrvWSocket"));
    TmpWSocket = new WSocket(this);
    TmpWSocket->setObjectName(QStringLiteral("TmpWSocket"));

    connect(CliWSocket, &WSocket::dnsLookupDone, this, &TMainForm::CliWSocketDnsLookupDone);
    connect(CliWSocket, &WSocket::sessionConnected, this, &TMainForm::CliWSocketSessionConnected);
    connect(CliWSocket, &WSocket::dataAvailable, this, &TMainForm::CliWSocketDataAvailable);
    connect(CliWSocket, &WSocket::sessionClosed, this, &TMainForm::CliWSocketSessionClosed);
    connect(SrvWSocket, &WSocket::sessionAvailable, this, &TMainForm::SrvWSocketSessionAvailable);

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

void TMainForm::Pause(int ms) {
    if (options_.pause)
        options_.pause(ms);
    else
        QThread::msleep(static_cast<unsigned long>(ms));
}

void TMainForm::SendLine(const QString& text) {
    // Nothing to send to once the connection has gone (an answer given after
    // the peer left, for instance); the rest of the program expects nothing.
    if (CliWSocket->state() != WSocket::State::Connected) return;
    tolvan::SendLine(*CliWSocket, text.toStdString(), std::chrono::milliseconds::zero());
    Pause(static_cast<int>(kLinePause.count()));
}

void TMainForm::StartListening() {
    // A port already in use leaves this copy waiting without listening.
    SrvWSocket->Listen(QHostAddress::AnyIPv4, options_.port);
}

void TMainForm::RadioButton1Click() {
    IPEditLabel->hide();
    IPEdit->hide();
    ConnectButton->hide();
    DisconnectButton->hide();
    if (SrvWSocket->state() != WSocket::State::Listening) StartListening();
    ReportStatus(QStringLiteral("等候連線..."));
}

void TMainForm::RadioButton2Click() {
    IPEditLabel->show();
    IPEdit->show();
    ConnectButton->show();
    DisconnectButton->show();
    SrvWSocket->Close();
}

void TMainForm::ConnectButtonClick() {
    if (IPEdit->text().isEmpty()) {
        ShowMessage(this, QStringLiteral("請輸入伺服器位置"));
        return;
    }
    RadioButton1->setEnabled(false);
    RadioButton2->setEnabled(false);
    ConnectButton->setEnabled(false);
    DisconnectButton->setEnabled(true);
    CliWSocket->DnsLookup(IPEdit->text());
    WriteSetting(kSettingsKey, QStringLiteral("IP"), IPEdit->text());
}

void TMainForm::CliWSocketDnsLookupDone(int error) {
    if (error != 0) {
        ReportStatus(QStringLiteral("找不到伺服器"));
        ConnectButton->setEnabled(true);
        DisconnectButton->setEnabled(false);
        RadioButton1->setEnabled(true);
        RadioButton2->setEnabled(true);
        return;
    }
    CliWSocket->Connect(CliWSocket->DnsResult(), options_.port);
}

void TMainForm::CliWSocketSessionConnected(int error) {
    if (error == socket_error::kConnectionRefused) {
        ReportStatus(QStringLiteral("找不到伺服器"));
        return;
    }
    if (error != 0) {
        ReportStatus(QStringLiteral("不能連線"));
        return;
    }
    ReportStatus(QStringLiteral("已連線到 ") + IPEdit->text());
    acceptedSession_ = false;
    StartSession();
}

void TMainForm::SrvWSocketSessionAvailable() {
    if (CliWSocket->state() == WSocket::State::Connected) {
        // A second caller: it gets the busy line whole, then the door closes.
        if (TmpWSocket->state() != WSocket::State::Closed) TmpWSocket->Close();
        if (SrvWSocket->AcceptInto(*TmpWSocket)) {
            TmpWSocket->SendStr(QByteArray(kBusyLine.data(), kBusyLine.size()));
            TmpWSocket->Close();
        }
        return;
    }
    if (!SrvWSocket->AcceptInto(*CliWSocket)) return;
    RadioButton1->setEnabled(false);
    RadioButton2->setEnabled(false);
    ConnectButton->setEnabled(false);
    DisconnectButton->setEnabled(true);
    DisconnectButton2->show();
    ReportStatus(QStringLiteral("已和 %1 連線").arg(CliWSocket->PeerAddr()));
    acceptedSession_ = true;
    StartSession();
}

// Both ways into a session end here: chat and new game open, versions exchanged.
void TMainForm::StartSession() {
    receiveBuffer_.Clear();
    sessionUp_ = true;
    SendButton->setEnabled(true);
    ChatComboBox->setEnabled(true);
    NewGameButton->setEnabled(true);
    SendLine(QString::fromLatin1(kVersionLine.data(), kVersionLine.size()));
    PlayCue(QStringLiteral("connect"));
}

void TMainForm::CliWSocketDataAvailable() {
    ReceiveLines(*CliWSocket, receiveBuffer_, *this);
}

void TMainForm::CliWSocketSessionClosed() {
    DisconnectButton2->hide();
    DisconnectButton->setEnabled(false);
    ConnectButton->setEnabled(true);
    RadioButton1->setEnabled(true);
    RadioButton2->setEnabled(true);
    if (!sessionUp_) return;
    sessionUp_ = false;
    SendButton->setEnabled(false);
    ChatComboBox->setEnabled(false);
    NewGameButton->setEnabled(false);
    if (ComputerChatLabel->text() != kVersionMismatch) ReportStatus(QStringLiteral("已中斷連線"));
    PlayCue(QStringLiteral("disconnect"));
    ShowGameOver(false);
}

void TMainForm::DisconnectButtonClick() {
    if (!AskYesNo(this, QStringLiteral("確定中斷連線嗎?"))) return;
    // Also ends a lookup still running, so no connection is made after it.
    CliWSocket->Close();
    PlayCue(QStringLiteral("disconnect"));
    ShowGameOver(false);
}

void TMainForm::OnVersion(const std::string& version) {
    if (version == kProtocolVersion) return;
    ReportStatus(kVersionMismatch);
    CliWSocket->Close();
    PlayCue(QStringLiteral("disconnect"));
    ShowGameOver(false);
}

}  // namespace tolvan
