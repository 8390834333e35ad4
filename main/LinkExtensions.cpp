// The window's side of the extensions between copies of ours: the peer's
// announcement reaches the match, a held game is dropped when its time is up,
// and the lines about game ids, resuming and the boards go to the match.
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "main/ImageControl.h"
#include "main/MainForm.h"

namespace tolvan {

void TMainForm::WireLinkExtensions() {
    heldGameTimer_ = new QTimer(this);
    heldGameTimer_->setObjectName(QStringLiteral("HeldGameTimer"));
    heldGameTimer_->setSingleShot(true);
    connect(heldGameTimer_, &QTimer::timeout, this, [this] { match_.ExpireHeldGame(ElapsedMs()); });
    resumeWaitTimer_ = new QTimer(this);
    resumeWaitTimer_->setObjectName(QStringLiteral("ResumeWaitTimer"));
    resumeWaitTimer_->setSingleShot(true);
    resumeWaitTimer_->setInterval(static_cast<int>(kResumeAnswerWait.count()));
    connect(resumeWaitTimer_, &QTimer::timeout, this,
            [this] { match_.ResumeAnswerOverdue(ElapsedMs()); });
    connect(session_, &Session::peerExtensionsKnown, this, [this] {
        match_.SetPeerKind(session_->PeerSpeaks(extension::kNewGameRule) ? PeerKind::Ours
                                                                         : PeerKind::Plain);
        match_.PeerExtensionsKnown(
            {session_->PeerSpeaks(extension::kResume), session_->PeerSpeaks(extension::kDigest)},
            ElapsedMs());
    });
}

// The link has gone; a game the match holds is dropped when its time is up.
void TMainForm::EndSessionInMatch() {
    const qint64 now = ElapsedMs();
    match_.SessionEnded(now);
    if (const std::optional<HeldGame>& held = match_.Held())
        heldGameTimer_->start(static_cast<int>(std::max<qint64>(0, held->untilMs - now)));
}

void TMainForm::AwaitResumeAnswer(bool waiting) {
    if (waiting)
        resumeWaitTimer_->start();
    else
        resumeWaitTimer_->stop();
}

void TMainForm::OnGameId(std::uint64_t id) {
    match_.ReceiveGameId(id);
}

void TMainForm::OnResumeOffer(const std::optional<ResumeOffer>& offer) {
    match_.ReceiveResumeOffer(offer, ElapsedMs());
}

void TMainForm::OnDigest(int moveCount, std::uint64_t digest) {
    match_.ReceiveDigest(moveCount, digest);
}

void TMainForm::OnBoardsDiffer(int moveCount) {
    match_.ReceiveBoardsDiffer(moveCount);
}

// Nobody to move; a new game or a surrender ends the game.
void TMainForm::ShowGamePaused() {
    ShowGameOver(true);
    SurrenderButton->setEnabled(true);
}

}  // namespace tolvan
