// The window's side of the one connection: wait mode, connect mode, and what
// the player sees as the session comes up, fails or ends. The sockets, the
// version check, the busy line and the paced sending are the Session's.
#include <QComboBox>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "main/ImageControl.h"
#include "main/MainForm.h"
#include "net/SocketErrors.h"
#include "net/WSocket.h"
#include "shell/Modal.h"
#include "shell/Settings.h"

namespace tolvan {
namespace {

const QString kVersionMismatch = QStringLiteral("軟體版本不協調，請下載最新的版本");

// An IPv6 address is shown in brackets, as it is written beside a port,
// whether or not it was typed with them.
QString ShownAddress(const QString& address) {
    const QString bare = WithoutBrackets(address);
    if (QHostAddress(bare).protocol() == QAbstractSocket::IPv6Protocol)
        return QLatin1Char('[') + bare + QLatin1Char(']');
    return address;
}

}  // namespace

void TMainForm::WireConnection() {
    Session::Options link;
    link.port = options_.port;
    link.linePace = options_.linePace;
    link.times = options_.linkTimes;
    session_ = new Session(link, *this, this);
    CliWSocket = &session_->Client();
    CliWSocket->setObjectName(QStringLiteral("CliWSocket"));
    SrvWSocket = &session_->Server();
    SrvWSocket->setObjectName(QStringLiteral("SrvWSocket"));
    TmpWSocket = &session_->Spare();
    TmpWSocket->setObjectName(QStringLiteral("TmpWSocket"));

    connect(CliWSocket, &WSocket::dnsLookupDone, this, &TMainForm::CliWSocketDnsLookupDone);
    connect(CliWSocket, &WSocket::sessionConnected, this, &TMainForm::CliWSocketSessionConnected);
    connect(CliWSocket, &WSocket::dataAvailable, this, &TMainForm::CliWSocketDataAvailable);
    connect(CliWSocket, &WSocket::sessionClosed, this, &TMainForm::CliWSocketSessionClosed);
    connect(SrvWSocket, &WSocket::sessionAvailable, this, &TMainForm::SrvWSocketSessionAvailable);
    connect(session_, &Session::sessionStarted, this, &TMainForm::OnSessionStarted);
    connect(session_, &Session::versionMismatch, this, &TMainForm::OnVersionMismatch);
    connect(session_, &Session::linesDropped, this,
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
    WireLinkExtensions();
}

bool TMainForm::SessionUp() const {
    return session_->IsUp();
}

void TMainForm::SendLine(const QString& text) {
    session_->SendLine(text.toStdString());
}

void TMainForm::SendLine(std::string_view line) {
    session_->SendLine(line);
}

void TMainForm::StartListening() {
    QString whyNot;
    if (session_->Listen(&whyNot)) {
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
    IPEditLabel->hide();
    IPEdit->hide();
    ConnectButton->hide();
    DisconnectButton->hide();
    if (SrvWSocket->state() == WSocket::State::Listening)
        ReportStatus(QStringLiteral("等候連線..."));
    else
        StartListening();
}

void TMainForm::RadioButton2Click() {
    IPEditLabel->show();
    IPEdit->show();
    ConnectButton->show();
    DisconnectButton->show();
    session_->StopListening();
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
    // Says at once that something is under way, and clears the last failure.
    ReportStatus(QStringLiteral("連線中..."));
    session_->Dial(IPEdit->text());
    PrepareCues();
    WriteSetting(kSettingsKey, QStringLiteral("IP"), IPEdit->text());
}

void TMainForm::UnlockConnectControls() {
    ConnectButton->setEnabled(true);
    DisconnectButton->setEnabled(false);
    RadioButton1->setEnabled(true);
    RadioButton2->setEnabled(true);
}

void TMainForm::CliWSocketDnsLookupDone(int error) {
    if (session_->LookupDone(error)) return;
    ReportStatus(QStringLiteral("找不到伺服器"));
    UnlockConnectControls();
}

void TMainForm::CliWSocketSessionConnected(int error) {
    if (session_->Connected(error)) return;
    ReportStatus(error == socket_error::kConnectionRefused ? QStringLiteral("找不到伺服器")
                                                           : QStringLiteral("不能連線"));
}

void TMainForm::SrvWSocketSessionAvailable() {
    session_->CallerWaiting();
}

// Both ways into a session end here: chat and new game open, versions exchanged.
void TMainForm::OnSessionStarted(bool tookTheCall) {
    peerAddress_ = tookTheCall ? CliWSocket->PeerAddr() : IPEdit->text();
    if (tookTheCall) {
        RadioButton1->setEnabled(false);
        RadioButton2->setEnabled(false);
        ConnectButton->setEnabled(false);
        DisconnectButton->setEnabled(true);
        DisconnectButton2->show();
        ReportStatus(QStringLiteral("已和 %1 連線").arg(ShownAddress(peerAddress_)));
    } else {
        ReportStatus(QStringLiteral("已連線到 ") + ShownAddress(peerAddress_));
    }
    linkEnded_ = false;
    SendButton->setEnabled(true);
    ChatComboBox->setEnabled(true);
    NewGameButton->setEnabled(true);
    // A held game keeps 新局 off until the peer has said what it holds.
    match_.SessionStarted(tookTheCall, PeerKind::Plain);
    if (match_.AwaitingResumeAnswer()) NewGameButton->setEnabled(false);
    PlayCue("connect");
}

void TMainForm::CliWSocketDataAvailable() {
    session_->DataAvailable();
}

void TMainForm::CliWSocketSessionClosed() {
    DisconnectButton2->hide();
    UnlockConnectControls();
    if (!session_->SocketClosed()) return;
    ShowLinkEnded();
}

// Once a session: the button's own close and the socket's closing both come here.
void TMainForm::ShowLinkEnded() {
    if (linkEnded_) return;
    linkEnded_ = true;
    SendButton->setEnabled(false);
    ChatComboBox->setEnabled(false);
    NewGameButton->setEnabled(false);
    if (ComputerChatLabel->text() != kVersionMismatch) ReportStatus(QStringLiteral("已中斷連線"));
    PlayCue("disconnect");
    EndSessionInMatch();
}

void TMainForm::DisconnectButtonClick() {
    if (!AskYesNo(this, QStringLiteral("確定中斷連線嗎?"))) return;
    const bool attempt = !session_->IsUp() && !ConnectButton->isEnabled();
    session_->Close();
    if (!attempt) {
        ShowLinkEnded();
        return;
    }
    // The call was still under way: "連線中..." must not stay.
    ReportStatus(QStringLiteral("已取消連線"));
    PlayCue("disconnect");
    EndSessionInMatch();
}

void TMainForm::OnVersion(const std::string&) {}  // the Session checks it

void TMainForm::OnVersionMismatch() {
    ReportStatus(kVersionMismatch);
    session_->Close();
    ShowLinkEnded();
}

}  // namespace tolvan
