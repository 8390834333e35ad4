// The session's part in the pairing: it starts the exchange once the link is
// encrypted, carries its lines, asks the player through signals, remembers a
// peer both players confirmed, and holds back the peer's abilities (and with
// them the held game) until the pairing is settled.
#include <QCoreApplication>

#include "net/KnownPeers.h"
#include "net/Protocol.h"
#include "net/Session.h"
#include "net/WSocket.h"

namespace tolvan {
namespace {

std::string Raw(const QByteArray& bytes) {
    return bytes.toStdString();
}

}  // namespace

bool Session::PairingPending() const {
    switch (tls_) {
        case Tls::Switching:
        case Tls::Handshaking:
            return true;
        case Tls::On:
            return !pairing_ || pairing_->Result() == PairingExchange::Outcome::Pending;
        default:
            return false;
    }
}

QString Session::PairingCode() const {
    return pairing_ ? QString::fromStdString(pairing_->Code()) : QString();
}

void Session::AnswerPairing(PairingExchange::Answer answer) {
    if (pairing_ && tls_ == Tls::On) pairing_->AnswerOwn(answer);
}

void Session::StartPairing() {
    const KnownPeer* changed = known_ ? known_->Changed(peerFingerprint_, peerAddress_) : nullptr;
    if (changed) emit identityChanged(changed->name);
    const bool knowPeer = known_ && known_->Find(peerFingerprint_);
    const QByteArray own = OwnFingerprint();
    const QByteArray& callerFp = tookTheCall_ ? peerFingerprint_ : own;
    const QByteArray& waiterFp = tookTheCall_ ? own : peerFingerprint_;
    pairing_ =
        std::make_unique<PairingExchange>(!tookTheCall_, Raw(callerFp), Raw(waiterFp), knowPeer,
                                          static_cast<PairingExchange::Listener&>(*this));
    pairing_->Start();
}

void Session::OnPairing(PairingStep step, const std::string& arg) {
    if (tls_ == Tls::On && pairing_) pairing_->Take(step, arg);
}

// Not paced and ahead of queued lines: only a peer of ours gets them, and
// it reads every line.
void Session::SendPairingLine(const std::string& line) {
    if (cli_->state() != WSocket::State::Connected) return;
    const std::string wire = line + std::string(kLineEnd);
    heartbeat_.Wrote();
    cli_->SendStr(QByteArray(wire.data(), static_cast<qsizetype>(wire.size())));
}

void Session::PairingCodeReady(const std::string& code, bool askPlayer) {
    if (askPlayer) emit pairingNeeded(QString::fromStdString(code));
}

void Session::PeerAnswered(PairingExchange::Answer answer) {
    switch (answer) {
        case PairingExchange::Answer::Confirm:
            emit peerConfirmed();
            break;
        case PairingExchange::Answer::Refuse:
            emit peerRefused();
            break;
        case PairingExchange::Answer::Skip:
            emit peerSkipped();
            break;
    }
}

void Session::PairingSettled(PairingExchange::Outcome outcome) {
    using Outcome = PairingExchange::Outcome;
    switch (outcome) {
        case Outcome::Verified:
            if (known_) {
                QString why;
                known_->Remember({peerFingerprint_, {}, peerAddress_}, &why);
            }
            emit linkMarked(LinkMark::Verified);
            break;
        case Outcome::Unverified:
            emit linkMarked(LinkMark::Unverified);
            break;
        case Outcome::Refused:
            Fail(QCoreApplication::translate("tolvan::Session", "配對碼不相符，連線已中斷"));
            return;
        case Outcome::Failed:
        case Outcome::Pending:
            Fail(QCoreApplication::translate("tolvan::Session", "配對失敗，連線已中斷"));
            return;
    }
    if (tls_ == Tls::On) PeerReady();
}

}  // namespace tolvan
