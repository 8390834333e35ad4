#include "table/Table.h"

#include <QDateTime>
#include <algorithm>

#include "match/HeldGame.h"
#include "match/Remarks.h"
#include "net/IdentityFile.h"

namespace tolvan {
namespace {

constexpr int kClockTickMs = 1000;

}  // namespace

Table::Table(Options options, MatchView& view, QObject* parent)
    : QObject(parent),
      options_(std::move(options)),
      view_(view),
      link_(
          options_.link, *this, [this](bool locked) { emit chatLocked(locked); }, this),
      session_(&link_.Link()),
      match_(link_, view, *this),
      file_(match_, this),
      heldFile_(options_.heldGamePath),
      knownPeers_(options_.knownPeersPath) {
    monotonic_.start();
    // Children, so that the window finds them by name as it finds its own.
    for (QTimer* timer : {&clock_, &heldGameTimer_, &resumeWait_}) timer->setParent(this);
    clock_.setObjectName(QStringLiteral("Timer1"));
    clock_.setInterval(kClockTickMs);
    connect(&clock_, &QTimer::timeout, this, &Table::Tick);
    heldGameTimer_.setObjectName(QStringLiteral("HeldGameTimer"));
    heldGameTimer_.setSingleShot(true);
    connect(&heldGameTimer_, &QTimer::timeout, this, [this] {
        match_.ExpireHeldGame(ElapsedMs());
        KeepHeldGame();
    });
    resumeWait_.setObjectName(QStringLiteral("ResumeWaitTimer"));
    resumeWait_.setSingleShot(true);
    resumeWait_.setInterval(static_cast<int>(kResumeAnswerWait.count()));
    connect(&resumeWait_, &QTimer::timeout, this, [this] {
        match_.ResumeAnswerOverdue(ElapsedMs());
        KeepHeldGame();
    });
    connect(&file_, &GameFile::writeFailed, this, [this](const QString& why) {
        view_.ReportStatus(UiText::AsIs((tr("無法保存棋譜：") + why).toStdString()));
    });
    connect(&door_, &RouterDoor::outcomeReported, this, &Table::ReportRouterOutcome);
    WireLink();
}

Table::~Table() = default;

qint64 Table::ElapsedMs() const {
    return options_.elapsedMs ? options_.elapsedMs() : monotonic_.elapsed();
}

void Table::WireLink() {
    connect(session_, &Session::sessionStarted, this, [this](bool tookTheCall) {
        sessionEnded_ = false;
        file_.SetOpponent(opponent_->Name());
        match_.SessionStarted(tookTheCall);
        emit linkUp(tookTheCall, session_->ShownPeerAddress());
    });
    connect(session_, &Session::peerKnown, this, [this](const PeerAbilities& peer) {
        match_.PeerKnown(peer, ElapsedMs());
        KeepHeldGame();
    });
    connect(session_, &Session::connectFailed, this, &Table::connectFailed);
    connect(session_, &Session::closed, this, [this](bool wasUp) {
        emit linkClosed();
        if (wasUp) EndSession();
    });
    connect(session_, &Session::versionMismatch, this, [this] {
        emit versionMismatch();
        HangUp();
    });
    connect(session_, &Session::linesDropped, this, &Table::linesDropped);
    connect(session_, &Session::secureLinkFailed, this, &Table::secureLinkFailed);
}

void Table::TakeIdentity() {
    if (identityTaken_ || options_.identityPath.isEmpty()) return;
    identityTaken_ = true;
    QString said;
    session_->SetIdentity(LoadOrMakeIdentity(options_.identityPath, &said));
    if (!said.isEmpty()) view_.LogEvent(UiText::AsIs(said.toStdString()));
    said = knownPeers_.Load();
    if (!said.isEmpty()) view_.LogEvent(UiText::AsIs(said.toStdString()));
    session_->SetKnownPeers(&knownPeers_);
}

// The router is asked only once the listener is up, so a search never
// delays the waiting itself.
bool Table::Wait(QString* whyNot) {
    TakeIdentity();
    if (!session_->Listen(whyNot)) return false;
    door_.Open(options_.link.port);
    return true;
}

void Table::StopWaiting() {
    session_->StopListening();
    door_.Close();
}

// The status line for what the player should know; "none found" and a removal
// only in the event log, since the game on the local network goes on as before.
void Table::ReportRouterOutcome(const router::MappingOutcome& outcome) {
    const UiText text = UiText::AsIs(router::OutcomeText(outcome));
    if (router::ShowsInStatusLine(outcome))
        view_.ReportStatus(text);
    else
        view_.LogEvent(text);
}

bool Table::Waiting() const {
    return session_->Listening();
}

void Table::Dial(const QString& host) {
    TakeIdentity();
    session_->Dial(host);
}

void Table::HangUp() {
    const bool wasUp = session_->IsUp();
    session_->Close();
    if (wasUp) EndSession();
}

bool Table::Leave() {
    const bool said = session_->IsUp() && match_.LeaveOnPurpose();
    HangUp();
    return said;
}

bool Table::Linked() const {
    return link_.Present();
}

// Once a session, however it ended: the window hears of it first, then the
// match ends or holds its game, and a held game is dropped when its time is up.
void Table::EndSession() {
    if (sessionEnded_) return;
    sessionEnded_ = true;
    emit linkEnded();
    const qint64 now = ElapsedMs();
    match_.SessionEnded(now);
    if (const std::optional<HeldGame>& held = match_.Held())
        heldGameTimer_.start(static_cast<int>(std::max<qint64>(0, held->untilMs - now)));
    KeepHeldGame();
}

void Table::TakeUpHeldGame() {
    QString said;
    std::optional<StoredHeldGame> stored = heldFile_.Load(&said);
    if (!stored) {
        if (!said.isEmpty()) view_.LogEvent(UiText::AsIs(said.toStdString()));
        return;
    }
    const std::optional<std::chrono::milliseconds> left =
        HoldTimeLeft(stored->savedUnixMs, WallMs());
    if (!left) {
        heldFile_.Remove();
        view_.LogEvent(remark::kHeldGameExpired);
        return;
    }
    const qint64 now = ElapsedMs();
    stored->game.untilMs = now + left->count();
    match_.TakeUpHeldGame(std::move(stored->game));
    heldGameTimer_.start(static_cast<int>(left->count()));
    // Read from a folder this copy cannot write: the player hears now that
    // the game lives in memory only, not at the next write.
    if (const QString why = heldFile_.WhyNotKept(); !why.isEmpty()) SayHeldGameNotKept(why);
}

qint64 Table::WallMs() const {
    return options_.wallMs ? options_.wallMs() : QDateTime::currentMSecsSinceEpoch();
}

// A held game's file says when the link went, so that a copy started again
// holds it no longer than this one would have.
void Table::KeepHeldGame() {
    const qint64 wall = WallMs();
    if (const std::optional<HeldGame> game = match_.GameToHold()) return WriteHeldGame(*game, wall);
    if (!match_.GameRunning() && match_.Held()) {
        const HeldGame& held = *match_.Held();
        return WriteHeldGame(held, wall + (held.untilMs - ElapsedMs()) - kGameHeldFor.count());
    }
    heldFile_.Remove();
}

// After a move, from the event loop: the move's line goes out first.
void Table::ScheduleKeepHeldGame() {
    if (heldWriteDue_) return;
    heldWriteDue_ = true;
    QTimer::singleShot(0, this, [this] {
        heldWriteDue_ = false;
        KeepHeldGame();
    });
}

void Table::WriteHeldGame(const HeldGame& game, qint64 savedUnixMs) {
    QString why;
    if (heldFile_.Keep(game, savedUnixMs, &why)) {
        heldWriteFailureSaid_ = false;
        return;
    }
    SayHeldGameNotKept(why);
}

void Table::SayHeldGameNotKept(const QString& why) {
    if (heldWriteFailureSaid_) return;
    heldWriteFailureSaid_ = true;
    view_.LogEvent(UiText::AsIs((tr("無法保存保留的對局：") + why).toStdString()));
}

void Table::BeginNewGameChoice() {
    match_.BeginNewGameChoice();
}

Table::StartResult Table::StartGame(int timeIndex, int handicap) {
    if (!Linked()) return StartResult::NoLink;
    if (session_->PairingPending()) return StartResult::Unpaired;
    if (!match_.StartOwnGame(timeIndex, handicap, ElapsedMs())) return StartResult::Overtaken;
    return StartResult::Started;
}

void Table::EndNewGameChoice() {
    match_.EndNewGameChoice();
}

bool Table::PlayMove(Move move) {
    return match_.PlayLocalMove(move);
}

void Table::TryOutOfTurn() {
    match_.TriedOutOfTurn();
}

void Table::OfferDraw() {
    match_.OfferDraw();
}

void Table::AnswerDrawOffer(bool accept) {
    match_.AnswerDrawOffer(accept);
}

void Table::Surrender() {
    match_.Surrender();
}

void Table::Tick() {
    match_.Tick(ElapsedMs());
}

QString Table::Chat(const QString& text) {
    return link_.Chat(text);
}

void Table::SilencePeer(bool silent) {
    link_.SilencePeer(silent);
}

void Table::SetClockTicking(bool on) {
    if (on)
        clock_.start();
    else
        clock_.stop();
}

void Table::AwaitResumeAnswer(bool waiting) {
    if (waiting)
        resumeWait_.start();
    else
        resumeWait_.stop();
}

// A game the peer can take up again is on disk from its start, not only from
// its first move.
void Table::GameBegan() {
    file_.GameBegins();
    KeepHeldGame();
}

void Table::MoveKept() {
    file_.ScheduleWrite();
    ScheduleKeepHeldGame();
}

void Table::GameFinished() {
    file_.ScheduleWrite();
    KeepHeldGame();
}

void Table::OnWords(const std::string& text) {
    emit chatReceived(QString::fromStdString(text));
}

void Table::OnNewGame(int timeIndex, int handicap) {
    match_.ReceiveNewGame(timeIndex, handicap, ElapsedMs());
}

bool Table::OnMove(Move moverView, const std::optional<std::string>& remark) {
    return match_.ReceiveMove(moverView, remark, ElapsedMs());
}

void Table::OnDrawAnswer(bool accepted) {
    if (accepted)
        match_.ReceiveDrawAccepted();
    else
        match_.ReceiveDrawRefused();
}

void Table::OnGameId(std::uint64_t id) {
    match_.ReceiveGameId(id);
    KeepHeldGame();
}

void Table::OnResumeOffer(const std::optional<ResumeOffer>& offer) {
    match_.ReceiveResumeOffer(offer, ElapsedMs());
    KeepHeldGame();
}

}  // namespace tolvan
