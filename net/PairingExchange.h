// The pairing of two copies on an encrypted link, as lines: the caller
// commits to a nonce ("pcm"), the waiting copy answers with its own ("pnc"),
// the caller reveals its nonce ("pnv"); each then has the code. Both players
// answer ("pok" the same code, "pno" another, "psk" trust this link once).
// Two copies that both know each other's certificate answer "pok" at once,
// and nobody is asked. Plain C++: the session sends and receives the lines.
#pragma once

#include <string>
#include <string_view>

#include "net/MessageHandler.h"

namespace tolvan {

class PairingExchange {
  public:
    enum class Answer { Confirm, Refuse, Skip };
    enum class Outcome {
        Pending,
        Verified,    // both players saw the same code (or both copies knew each other)
        Unverified,  // a player trusted this link once
        Refused,     // a player saw another code
        Failed,      // the peer broke the exchange
    };

    class Listener {
      public:
        virtual ~Listener() = default;
        virtual void SendPairingLine(const std::string& line) = 0;
        // The code is known; `askPlayer` unless both copies knew each other.
        virtual void PairingCodeReady(const std::string& code, bool askPlayer) = 0;
        virtual void PeerAnswered(Answer answer) = 0;
        // Once, when the outcome is no longer Pending.
        virtual void PairingSettled(Outcome outcome) = 0;
    };

    // Fingerprints as raw SHA-256 bytes, each as this side saw it.
    PairingExchange(bool caller, std::string callerFingerprint, std::string waiterFingerprint,
                    bool knowPeer, Listener& listener);

    // The caller's first line; the waiting copy waits for it.
    void Start();
    void Take(PairingStep step, std::string_view arg);
    // The local player's answer; taken once, and only once the code is known.
    void AnswerOwn(Answer answer);

    Outcome Result() const { return outcome_; }
    const std::string& Code() const { return code_; }

  private:
    void TakeCommit(std::string_view arg);
    void TakeNonce(std::string_view arg);
    void TakeReveal(std::string_view arg);
    void TakeAnswer(Answer answer);
    void CodeKnown();
    void Settle();
    void Fail();
    // The nonce and the known flag of "hex,0" or "hex,1".
    bool ReadWithFlag(std::string_view arg, std::string* bytes, bool* flag);

    enum class Stage { Idle, AwaitNonce, AwaitCommit, AwaitReveal, Answering, Done };
    const bool caller_;
    const std::string callerFingerprint_;
    const std::string waiterFingerprint_;
    const bool knowPeer_;
    Listener& listener_;
    Stage stage_ = Stage::Idle;
    Outcome outcome_ = Outcome::Pending;
    std::string ownNonce_;
    std::string peerNonce_;
    std::string peerCommitment_;
    bool peerKnowsUs_ = false;
    std::string code_;
    bool ownAnswered_ = false;
    bool peerAnswered_ = false;
    Answer own_ = Answer::Skip;
    Answer peer_ = Answer::Skip;
};

}  // namespace tolvan
