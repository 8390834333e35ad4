// The session's switch to TLS. Once both announcements name it, the caller
// sends "tls" and nothing more in clear; the waiting copy answers "tls" and
// starts TLS as the server; the caller, on reading that line, starts it as
// the client. Lines queued meanwhile wait and go inside. The line framer
// never sees a byte of TLS, and no line in clear is taken after "tls".
#include <QCoreApplication>
#include <QSslSocket>

#include "net/EncodeLine.h"
#include "net/HandleLine.h"
#include "net/Protocol.h"
#include "net/ReceiveLines.h"
#include "net/Session.h"
#include "net/WSocket.h"

namespace tolvan {
namespace {

bool IsCommand(std::string_view line, std::string_view command) {
    return line.substr(0, 3) == command;
}

QByteArray Bytes(std::string_view text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QString BrokeTheSwitch() {
    return QCoreApplication::translate("tolvan::Session",
                                       "對方答應加密，卻送出未加密的資料，連線已中斷");
}

}  // namespace

void Session::SetIdentity(std::optional<TlsIdentity> identity) {
    options_.identity = std::move(identity);
}

QByteArray Session::OwnFingerprint() const {
    return options_.identity ? Fingerprint(options_.identity->certificate) : QByteArray();
}

Session::Security Session::LinkSecurity() const {
    switch (tls_) {
        case Tls::Off:
            return Security::Plain;
        case Tls::On:
            return Security::Encrypted;
        default:
            return Security::Securing;
    }
}

bool Session::Offering() const {
    return offered_;
}

void Session::StartTls() {
    ResetTls();
    pairing_.reset();
    offered_ = options_.identity && QSslSocket::supportsSsl();
    if (!offered_) return;
    identity_ = *options_.identity;
    tls_ = Tls::Learning;
    openingLeft_ = 2;  // the version and the announcement
    announcementWait_.start(static_cast<int>(options_.announcementWait.count()));
}

void Session::ResetTls() {
    tls_ = Tls::Off;
    offered_ = false;
    openingLeft_ = 0;
    tlsDue_ = tlsSent_ = switchAfterRead_ = failed_ = false;
    peerFingerprint_.clear();
    tlsLimit_.stop();
    announcementWait_.stop();
}

// A peer that has not announced TLS by now will not: the lines held for it
// go in clear.
void Session::StopLearning() {
    if (tls_ != Tls::Learning) return;
    announcementWait_.stop();
    tls_ = Tls::Off;
    emit linkMarked(LinkMark::Unencrypted);
    Pump();
}

// Until TLS runs or is given up, only the opening lines go.
bool Session::Holding() const {
    return tls_ != Tls::Off && tls_ != Tls::On && openingLeft_ <= 0;
}

bool Session::TlsLineMayGo() const {
    return tlsDue_ && openingLeft_ <= 0 && cli_->state() == WSocket::State::Connected;
}

// Not paced: only a peer of ours gets it, and it reads every line. The
// waiting copy's "tls" is its last byte in clear: TLS follows at once.
void Session::SendTlsLine() {
    tlsDue_ = false;
    tlsSent_ = true;
    pacer_.stop();
    sinceWrite_.start();
    heartbeat_.Wrote();
    cli_->SendStr(Bytes(EncodeLine(command::kStartTls)));
    if (tookTheCall_ && tls_ == Tls::Handshaking) cli_->StartEncryption(true, identity_);
}

void Session::ReadLines() {
    // Past the peer's "tls" line every byte is TLS's, read by the socket.
    if (tls_ == Tls::Handshaking) return;
    ReceiveLines(*cli_, framer_, [this](std::string_view line) { TakeLine(line); });
    if (switchAfterRead_) FinishSwitch();
}

void Session::TakeLine(std::string_view line) {
    if (failed_) return;
    if (!Admits(line)) {
        Fail(BrokeTheSwitch());
        return;
    }
    // No game before the pairing is settled.
    if (IsCommand(line, command::kNewGame) && PairingPending()) return;
    HandleLine(line, *this, handler_);
}

bool Session::Admits(std::string_view line) {
    switch (tls_) {
        case Tls::Learning:
            // Anything but the opening lines means the announcement is not coming.
            if (!IsCommand(line, command::kVersion) && !IsCommand(line, command::kExtensions))
                StopLearning();
            return true;
        case Tls::Switching:
            return line == command::kStartTls;
        case Tls::Handshaking:
            return false;  // a line after "tls"
        default:
            return true;
    }
}

void Session::OnStartTls() {
    if (tls_ != Tls::Switching) return;  // not agreed: an unknown line, as ever
    // The caller speaks first; a waiting copy's "tls" before it breaks the switch.
    if (!tookTheCall_ && !tlsSent_) {
        Fail(BrokeTheSwitch());
        return;
    }
    tls_ = Tls::Handshaking;
    switchAfterRead_ = true;
}

void Session::FinishSwitch() {
    switchAfterRead_ = false;
    if (failed_ || tls_ != Tls::Handshaking) return;
    if (framer_.Held() > 0 || cli_->BytesWaiting() > 0) {
        Fail(BrokeTheSwitch());
        return;
    }
    if (tookTheCall_) {
        tlsDue_ = true;  // our answer, then TLS as the server (Pump)
        Pump();
        return;
    }
    cli_->StartEncryption(false, identity_);
}

void Session::OnEncrypted() {
    if (tls_ != Tls::Handshaking) return;
    tls_ = Tls::On;
    tlsLimit_.stop();
    peerFingerprint_ = Fingerprint(cli_->PeerCertificate());
    // Beats from now on: the players may take their time over the code.
    if (peer_.beat && !heartbeat_.Running()) heartbeat_.Start();
    emit encrypted(peerFingerprint_);
    if (tls_ != Tls::On) return;  // closed by whoever heard it
    StartPairing();
    Pump();
}

void Session::Fail(const QString& why) {
    if (failed_ || !up_) return;
    failed_ = true;
    emit secureLinkFailed(why);
    CloseNow();
}

}  // namespace tolvan
