#include "net/PairingExchange.h"

#include <utility>

#include "net/PairingCode.h"
#include "net/Protocol.h"

namespace tolvan {
namespace {

std::string Flag(bool on) {
    return on ? "1" : "0";
}

}  // namespace

PairingExchange::PairingExchange(bool caller, std::string callerFingerprint,
                                 std::string waiterFingerprint, bool knowPeer, Listener& listener)
    : caller_(caller),
      callerFingerprint_(std::move(callerFingerprint)),
      waiterFingerprint_(std::move(waiterFingerprint)),
      knowPeer_(knowPeer),
      listener_(listener) {}

void PairingExchange::Start() {
    if (stage_ != Stage::Idle) return;
    ownNonce_ = NewNonce();
    if (ownNonce_.empty()) return Fail();
    if (!caller_) {
        stage_ = Stage::AwaitCommit;
        return;
    }
    stage_ = Stage::AwaitNonce;
    listener_.SendPairingLine(std::string(command::kPairCommit) + ToHex(Commitment(ownNonce_)) +
                              "," + Flag(knowPeer_));
}

void PairingExchange::Take(PairingStep step, std::string_view arg) {
    if (stage_ == Stage::Done) return;
    switch (step) {
        case PairingStep::Commit:
            return TakeCommit(arg);
        case PairingStep::Nonce:
            return TakeNonce(arg);
        case PairingStep::Reveal:
            return TakeReveal(arg);
        case PairingStep::Confirm:
        case PairingStep::Refuse:
        case PairingStep::Skip:
            if (!arg.empty()) return Fail();
            return TakeAnswer(step == PairingStep::Confirm  ? Answer::Confirm
                              : step == PairingStep::Refuse ? Answer::Refuse
                                                            : Answer::Skip);
    }
}

bool PairingExchange::ReadWithFlag(std::string_view arg, std::string* bytes, bool* flag) {
    const std::size_t comma = arg.find(',');
    if (comma == std::string_view::npos) return false;
    const std::string_view tail = arg.substr(comma + 1);
    if (tail != "0" && tail != "1") return false;
    std::optional<std::string> value = FromHex(arg.substr(0, comma), kDigestBytes);
    if (!value) return false;
    *bytes = std::move(*value);
    *flag = tail == "1";
    return true;
}

// The waiting copy's nonce goes only after the caller is bound to its own.
void PairingExchange::TakeCommit(std::string_view arg) {
    if (caller_ || stage_ != Stage::AwaitCommit) return Fail();
    if (!ReadWithFlag(arg, &peerCommitment_, &peerKnowsUs_)) return Fail();
    stage_ = Stage::AwaitReveal;
    listener_.SendPairingLine(std::string(command::kPairNonce) + ToHex(ownNonce_) + "," +
                              Flag(knowPeer_));
}

void PairingExchange::TakeNonce(std::string_view arg) {
    if (!caller_ || stage_ != Stage::AwaitNonce) return Fail();
    if (!ReadWithFlag(arg, &peerNonce_, &peerKnowsUs_)) return Fail();
    listener_.SendPairingLine(std::string(command::kPairReveal) + ToHex(ownNonce_));
    CodeKnown();
}

void PairingExchange::TakeReveal(std::string_view arg) {
    if (caller_ || stage_ != Stage::AwaitReveal) return Fail();
    std::optional<std::string> nonce = FromHex(arg, kNonceBytes);
    if (!nonce || Commitment(*nonce) != peerCommitment_) return Fail();
    peerNonce_ = std::move(*nonce);
    CodeKnown();
}

void PairingExchange::CodeKnown() {
    const std::string& callerNonce = caller_ ? ownNonce_ : peerNonce_;
    const std::string& waiterNonce = caller_ ? peerNonce_ : ownNonce_;
    code_ = PairingCode(callerFingerprint_, waiterFingerprint_, callerNonce, waiterNonce);
    if (code_.empty()) return Fail();
    stage_ = Stage::Answering;
    const bool askPlayer = !(knowPeer_ && peerKnowsUs_);
    listener_.PairingCodeReady(code_, askPlayer);
    if (!askPlayer) AnswerOwn(Answer::Confirm);
}

void PairingExchange::AnswerOwn(Answer answer) {
    if (stage_ != Stage::Answering || ownAnswered_) return;
    ownAnswered_ = true;
    own_ = answer;
    listener_.SendPairingLine(std::string(answer == Answer::Confirm  ? command::kPairConfirm
                                          : answer == Answer::Refuse ? command::kPairRefuse
                                                                     : command::kPairSkip));
    Settle();
}

// Each side has the code before the other can have it, so an answer before
// our code, or a second one, breaks the exchange.
void PairingExchange::TakeAnswer(Answer answer) {
    if (stage_ != Stage::Answering || peerAnswered_) return Fail();
    peerAnswered_ = true;
    peer_ = answer;
    listener_.PeerAnswered(answer);
    Settle();
}

void PairingExchange::Settle() {
    if (stage_ == Stage::Done) return;
    const bool refused =
        (ownAnswered_ && own_ == Answer::Refuse) || (peerAnswered_ && peer_ == Answer::Refuse);
    if (!refused && !(ownAnswered_ && peerAnswered_)) return;
    stage_ = Stage::Done;
    if (refused)
        outcome_ = Outcome::Refused;
    else if (own_ == Answer::Confirm && peer_ == Answer::Confirm)
        outcome_ = Outcome::Verified;
    else
        outcome_ = Outcome::Unverified;
    listener_.PairingSettled(outcome_);
}

void PairingExchange::Fail() {
    if (stage_ == Stage::Done) return;
    stage_ = Stage::Done;
    outcome_ = Outcome::Failed;
    listener_.PairingSettled(outcome_);
}

}  // namespace tolvan
