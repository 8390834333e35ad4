#include "net/Session.h"

#include <QByteArray>
#include <algorithm>
#include <QHostAddress>

#include "net/EncodeLine.h"
#include "net/ReceiveLines.h"
#include "net/WSocket.h"

namespace tolvan {
namespace {

QByteArray Bytes(std::string_view text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QString ListenFailure(QAbstractSocket::SocketError error, std::uint16_t port) {
    QString why;
    switch (error) {
        case QAbstractSocket::AddressInUseError:
            why = QStringLiteral("連接埠 %1 已被使用").arg(port);
            break;
        case QAbstractSocket::SocketAccessError:
            why = QStringLiteral("沒有使用連接埠 %1 的權限").arg(port);
            break;
        default:
            why = QStringLiteral("連接埠 %1 無法使用").arg(port);
            break;
    }
    return QStringLiteral("無法等候連線：") + why;
}

constexpr std::string_view kOwnExtensions[] = {extension::kNewGameRule, extension::kHeartbeat,
                                               extension::kResume, extension::kDigest,
                                               extension::kUtf8Chat};

// The extensions this copy announces, as the line's argument.
std::string OwnExtensions() {
    std::string names;
    for (std::string_view name : kOwnExtensions) {
        if (!names.empty()) names += ',';
        names += name;
    }
    return names;
}

bool IsOwnExtension(std::string_view name) {
    for (std::string_view own : kOwnExtensions)
        if (own == name) return true;
    return false;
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
    connect(&heartbeat_, &Heartbeat::beatDue, this, [this] { SendLine(command::kHeartbeat); });
    connect(&heartbeat_, &Heartbeat::peerSilent, this, [this] {
        emit peerSilent();
        CloseNow();
    });
    pacer_.setSingleShot(true);
    connect(&pacer_, &QTimer::timeout, this, &Session::Pump);
    drainLimit_.setSingleShot(true);
    connect(&drainLimit_, &QTimer::timeout, this, &Session::CloseNow);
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

void Session::Dial(const QString& host) {
    cli_->DnsLookup(host);
}

bool Session::LookupDone(int error) {
    if (error != 0) return false;
    cli_->Connect(cli_->DnsResult(), options_.port);
    return true;
}

bool Session::Connected(int error) {
    if (error != 0) return false;
    Start(false);
    return true;
}

void Session::CallerWaiting() {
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
    peerExtensions_.clear();
    up_ = true;
    emit sessionStarted(tookTheCall);
    SendLine(kVersionLine);
    SendLine(std::string(command::kExtensions) + OwnExtensions());
}

void Session::DataAvailable() {
    heartbeat_.Heard();
    ReceiveLines(*cli_, framer_, *this);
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
    if (outbox_.empty()) {
        if (closing_) CloseNow();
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
    sinceWrite_.start();
    heartbeat_.Wrote();
    cli_->SendStr(Bytes(line));
    if (!outbox_.empty() || closing_) pacer_.start(static_cast<int>(pace));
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
    outbox_.clear();
    pacer_.stop();
    drainLimit_.stop();
    closing_ = false;
}

bool Session::PeerSpeaks(std::string_view extension) const {
    return peerExtensions_.find(extension) != peerExtensions_.end();
}

void Session::OnVersion(const std::string& version) {
    if (version == kProtocolVersion) return;
    emit versionMismatch();
}

// Names we do not know are ignored; a later announcement replaces an earlier one.
void Session::OnExtensions(const std::string& names) {
    peerExtensions_.clear();
    std::string_view rest = names;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view name = rest.substr(0, comma);
        if (IsOwnExtension(name)) peerExtensions_.emplace(name);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    // Only a peer that beats can be judged by its silence.
    if (!PeerSpeaks(extension::kHeartbeat))
        heartbeat_.Stop();
    else if (!heartbeat_.Running())
        heartbeat_.Start();
    emit peerExtensionsKnown();
}

void Session::OnChatUtf8(const std::string& text) {
    if (PeerSpeaks(extension::kUtf8Chat)) handler_.OnChat(text);
}

void Session::OnGameId(std::uint64_t id) {
    if (PeerSpeaks(extension::kResume)) handler_.OnGameId(id);
}

void Session::OnResumeOffer(const std::optional<ResumeOffer>& offer) {
    if (PeerSpeaks(extension::kResume)) handler_.OnResumeOffer(offer);
}

void Session::OnDigest(int moveCount, std::uint64_t digest) {
    if (PeerSpeaks(extension::kDigest)) handler_.OnDigest(moveCount, digest);
}

void Session::OnBoardsDiffer(int moveCount) {
    if (PeerSpeaks(extension::kDigest)) handler_.OnBoardsDiffer(moveCount);
}

}  // namespace tolvan
