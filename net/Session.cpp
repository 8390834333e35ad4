#include "net/Session.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QHostAddress>
#include <algorithm>

#include "net/EncodeLine.h"
#include "net/MessageFormat.h"
#include "net/SocketErrors.h"
#include "net/WSocket.h"
#include "text/Big5.h"

namespace tolvan {
namespace {

QByteArray Bytes(std::string_view text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QString ListenFailure(QAbstractSocket::SocketError error, std::uint16_t port) {
    QString why;
    switch (error) {
        case QAbstractSocket::AddressInUseError:
            why = QCoreApplication::translate("tolvan::Session", "連接埠 %1 已被使用").arg(port);
            break;
        case QAbstractSocket::SocketAccessError:
            why = QCoreApplication::translate("tolvan::Session", "沒有使用連接埠 %1 的權限")
                      .arg(port);
            break;
        default:
            why = QCoreApplication::translate("tolvan::Session", "連接埠 %1 無法使用").arg(port);
            break;
    }
    return QCoreApplication::translate("tolvan::Session", "無法等候連線：") + why;
}

// An IPv6 address is shown in brackets, as it is written beside a port,
// whether or not it was typed with them.
QString ShownAddress(const QString& address) {
    const QString bare = WithoutBrackets(address);
    if (QHostAddress(bare).protocol() == QAbstractSocket::IPv6Protocol)
        return QLatin1Char('[') + bare + QLatin1Char(']');
    return address;
}

bool IsChatLine(std::string_view wireLine) {
    return wireLine.starts_with(command::kChat) || wireLine.starts_with(command::kChatUtf8);
}

}  // namespace

Session::Session(Options options, MessageHandler& handler, QObject* parent)
    : QObject(parent),
      options_(options),
      handler_(handler),
      cli_(new WSocket(this)),
      srv_(new WSocket(this)),
      tmp_(new WSocket(this)),
      heartbeat_(options.times.beatEvery, options.times.silenceLimit) {
    cli_->SetKeepAlive(options.times.keepAlive);
    cli_->SetConnectTimeout(options.times.connectTimeout);
    cli_->setObjectName(QStringLiteral("CliWSocket"));
    srv_->setObjectName(QStringLiteral("SrvWSocket"));
    tmp_->setObjectName(QStringLiteral("TmpWSocket"));
    connect(cli_, &WSocket::dnsLookupDone, this, &Session::CliWSocketDnsLookupDone);
    connect(cli_, &WSocket::sessionConnected, this, &Session::CliWSocketSessionConnected);
    connect(cli_, &WSocket::dataAvailable, this, &Session::CliWSocketDataAvailable);
    connect(cli_, &WSocket::sessionClosed, this, &Session::CliWSocketSessionClosed);
    connect(srv_, &WSocket::sessionAvailable, this, &Session::SrvWSocketSessionAvailable);
    connect(&heartbeat_, &Heartbeat::beatDue, this, [this] { SendLine(command::kHeartbeat); });
    connect(&heartbeat_, &Heartbeat::peerSilent, this, [this] {
        emit peerSilent();
        CloseNow();
    });
    pacer_.setSingleShot(true);
    connect(&pacer_, &QTimer::timeout, this, &Session::Pump);
    drainLimit_.setSingleShot(true);
    connect(&drainLimit_, &QTimer::timeout, this, &Session::CloseNow);
    connect(cli_, &WSocket::encrypted, this, &Session::OnEncrypted);
    connect(cli_, &WSocket::encryptionFailed, this,
            [this](const QString& why) { Fail(tr("無法建立加密連線：") + why); });
    tlsLimit_.setSingleShot(true);
    connect(&tlsLimit_, &QTimer::timeout, this, [this] { Fail(tr("加密連線逾時，連線已中斷")); });
    announcementWait_.setSingleShot(true);
    connect(&announcementWait_, &QTimer::timeout, this, &Session::StopLearning);
}

Session::~Session() = default;

bool Session::Listen(QString* whyNot) {
    if (srv_->Listen(QHostAddress::Any, options_.port)) return true;
    const auto error = srv_->ListenError();
    const bool noIPv6 =
        error != QAbstractSocket::AddressInUseError && error != QAbstractSocket::SocketAccessError;
    if (noIPv6 && srv_->Listen(QHostAddress::AnyIPv4, options_.port)) return true;
    if (whyNot) *whyNot = ListenFailure(srv_->ListenError(), options_.port);
    return false;
}

void Session::StopListening() {
    srv_->Close();
}

bool Session::Listening() const {
    return srv_->state() == WSocket::State::Listening;
}

void Session::Dial(const QString& host) {
    dialled_ = host;
    cli_->DnsLookup(host);
}

void Session::CliWSocketDnsLookupDone(int error) {
    if (error != socket_error::kNone) {
        emit connectFailed(ConnectFailure::NotFound);
        return;
    }
    cli_->Connect(cli_->DnsResult(), options_.port);
}

void Session::CliWSocketSessionConnected(int error) {
    if (error == socket_error::kNone) {
        Start(false);
        return;
    }
    emit connectFailed(error == socket_error::kConnectionRefused ? ConnectFailure::Refused
                                                                 : ConnectFailure::Failed);
}

void Session::CliWSocketSessionClosed() {
    emit closed(SocketClosed());
}

void Session::SrvWSocketSessionAvailable() {
    if (cli_->state() == WSocket::State::Connected) {
        // A second caller: it gets the busy line whole, then the door closes.
        if (tmp_->state() != WSocket::State::Closed) tmp_->Close();
        if (srv_->AcceptInto(*tmp_)) {
            tmp_->SendStr(Bytes(kBusyLine));
            tmp_->Close();
        }
        return;
    }
    if (srv_->AcceptInto(*cli_)) Start(true);
}

void Session::Start(bool tookTheCall) {
    framer_.Clear();
    outbox_.clear();
    peer_ = {};
    up_ = true;
    tookTheCall_ = tookTheCall;
    peerAddress_ = tookTheCall ? cli_->PeerAddr() : dialled_;
    StartTls();
    emit sessionStarted(tookTheCall);
    SendLine(kVersionLine);
    SendLine(std::string(command::kExtensions) + AbilityNames(OurAbilities(Offering())));
    if (!Offering() && up_) emit linkMarked(LinkMark::Unencrypted);
}

void Session::CliWSocketDataAvailable() {
    heartbeat_.Heard();
    ReadLines();
}

bool Session::SocketClosed() {
    StopSending();
    const bool wasUp = up_;
    up_ = false;
    return wasUp;
}

void Session::SendLine(std::string_view utf8Line) {
    Queue(EncodeLine(utf8Line));
}

void Session::SendUtf8Line(std::string_view utf8Line) {
    Queue(EncodeUtf8Line(utf8Line));
}

void Session::Queue(std::string wireLine) {
    // Nothing to send to once the connection has gone (an answer given after
    // the peer left, for instance), or once it is closing.
    if (cli_->state() != WSocket::State::Connected || closing_) return;
    if (!MakeRoomFor(wireLine)) return;
    outbox_.push_back(std::move(wireLine));
    Pump();
}

// A full outbox drops its oldest chat line for a new line, or drops the new
// line itself when nothing can make way; the player hears of it once.
bool Session::MakeRoomFor(std::string_view wireLine) {
    if (outbox_.size() < kMaxQueuedLines) {
        dropSaid_ = false;
        return true;
    }
    const auto chat = std::find_if(outbox_.begin(), outbox_.end(),
                                   [](const std::string& l) { return IsChatLine(l); });
    const bool room = chat != outbox_.end() && !IsChatLine(wireLine);
    if (room) outbox_.erase(chat);
    if (!dropSaid_) {
        dropSaid_ = true;
        emit linesDropped();
    }
    return room;
}

void Session::Pump() {
    if (TlsLineMayGo()) {
        SendTlsLine();
        return;
    }
    if (outbox_.empty() || Holding()) {
        if (outbox_.empty() && closing_) CloseNow();
        return;
    }
    if (pacer_.isActive()) return;
    const qint64 pace = options_.linePace.count();
    const qint64 since = sinceWrite_.isValid() ? sinceWrite_.elapsed() : pace;
    if (since < pace) {
        pacer_.start(static_cast<int>(pace - since));
        return;
    }
    // Taken off the queue first: a write to a dead connection can close the
    // session (and empty the queue) before SendStr returns.
    const std::string line = std::move(outbox_.front());
    outbox_.pop_front();
    if (openingLeft_ > 0) --openingLeft_;
    sinceWrite_.start();
    heartbeat_.Wrote();
    cli_->SendStr(Bytes(line));
    if (TlsLineMayGo()) {
        SendTlsLine();
        return;
    }
    if ((!outbox_.empty() && !Holding()) || closing_) pacer_.start(static_cast<int>(pace));
}

void Session::Close() {
    if (!outbox_.empty() && cli_->state() == WSocket::State::Connected) {
        closing_ = true;
        drainLimit_.start(static_cast<int>(options_.closeDrain.count()));
        return;
    }
    CloseNow();
}

void Session::CloseNow() {
    StopSending();
    // Also ends a lookup still running, so no connection is made after it.
    cli_->Close();
}

// Whatever was still queued is dropped with the connection.
void Session::StopSending() {
    heartbeat_.Stop();
    ResetTls();
    outbox_.clear();
    pacer_.stop();
    drainLimit_.stop();
    closing_ = false;
}

QString Session::ShownPeerAddress() const {
    return ShownAddress(peerAddress_);
}

QString Session::SendChat(const QString& text) {
    const std::string utf8 = text.toStdString();
    if (peer_.utf8) {
        SendUtf8Line(FormatChatUtf8(utf8));
        return text;
    }
    SendLine(FormatChat(utf8));
    return QString::fromStdString(Big5ToUtf8(Utf8ToBig5(utf8)));
}

void Session::OnVersion(const std::string& version) {
    if (version == kProtocolVersion) return;
    emit versionMismatch();
}

// A later announcement replaces an earlier one, except that TLS, once
// agreed, stays.
void Session::OnExtensions(const std::string& names) {
    const bool agreed = tls_ == Tls::On;
    peer_ = AbilitiesFromNames(names);
    peer_.tls = peer_.tls || agreed;
    if (!agreed && Offering() && peer_.tls) {
        // The peer's abilities count once the link is encrypted, so that
        // the lines they bring (beats, the held game, digests) go inside.
        tls_ = Tls::Switching;
        announcementWait_.stop();
        tlsLimit_.start(static_cast<int>(options_.tlsTimeout.count()));
        tlsDue_ = !tookTheCall_;
        Pump();
        return;
    }
    if (tls_ == Tls::Learning) StopLearning();
    // A later announcement counts only once the pairing is settled.
    if (PairingPending()) return;
    PeerReady();
}

void Session::PeerReady() {
    // Only a peer that beats can be judged by its silence.
    if (!peer_.beat)
        heartbeat_.Stop();
    else if (!heartbeat_.Running())
        heartbeat_.Start();
    emit peerKnown(peer_);
}

// The held game and the digests wait for a settled pairing, as the game does.
bool Session::Heeds(bool ability) const {
    return ability && !PairingPending();
}

void Session::OnChatUtf8(const std::string& text) {
    if (peer_.utf8) handler_.OnChat(text);
}

void Session::OnGameId(std::uint64_t id) {
    if (Heeds(peer_.resume)) handler_.OnGameId(id);
}

void Session::OnResumeOffer(const std::optional<ResumeOffer>& offer) {
    if (Heeds(peer_.resume)) handler_.OnResumeOffer(offer);
}

void Session::OnLeaving(const std::optional<std::uint64_t>& heldId) {
    if (Heeds(peer_.resume)) handler_.OnLeaving(heldId);
}

void Session::OnDigest(int moveCount, std::uint64_t digest) {
    if (Heeds(peer_.digest)) handler_.OnDigest(moveCount, digest);
}

void Session::OnBoardsDiffer(int moveCount) {
    if (Heeds(peer_.digest)) handler_.OnBoardsDiffer(moveCount);
}

}  // namespace tolvan
