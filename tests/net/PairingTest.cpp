// The pairing code and the exchange that leads to it, without sockets: two
// exchanges wired back to back, and one facing a peer that cheats.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "net/HandleLine.h"
#include "net/PairingCode.h"
#include "net/PairingExchange.h"

namespace tolvan {
namespace {

// Fixed 32-byte fingerprints and nonces that differ only in their fill byte, so every run computes
// the same code.
const std::string kFpA(32, 'a');
const std::string kFpB(32, 'b');
const std::string kNonceA(32, '\x01');
const std::string kNonceB(32, '\x02');

// The expected form is three digits, a space, then three digits.
TEST(PairingCodeTest, IsSixDigitsInTwoGroupsAndDependsOnEveryInput) {
    const std::string code = PairingCode(kFpA, kFpB, kNonceA, kNonceB);
    ASSERT_EQ(code.size(), 7u);
    EXPECT_EQ(code[3], ' ');
    for (std::size_t i : {0, 1, 2, 4, 5, 6}) EXPECT_TRUE(code[i] >= '0' && code[i] <= '9') << code;
    EXPECT_EQ(PairingCode(kFpA, kFpB, kNonceA, kNonceB), code) << "the same inputs, the same code";
    std::string otherFp = kFpA;
    otherFp[31] = 'c';
    std::string otherNonce = kNonceB;
    otherNonce[0] = '\x03';
    // Changing one byte of either fingerprint or of a nonce must change the code, and so must
    // swapping the two fingerprints. A relay showing its own certificate alters a fingerprint, and
    // so the code.
    EXPECT_NE(PairingCode(otherFp, kFpB, kNonceA, kNonceB), code) << "a relay's certificate";
    EXPECT_NE(PairingCode(kFpA, otherFp, kNonceA, kNonceB), code);
    EXPECT_NE(PairingCode(kFpA, kFpB, kNonceA, otherNonce), code);
    EXPECT_NE(PairingCode(kFpB, kFpA, kNonceA, kNonceB), code) << "the roles count";
}

TEST(PairingCodeTest, CommitmentAndHexRoundTrip) {
    const std::string nonce = NewNonce();
    ASSERT_EQ(nonce.size(), kNonceBytes);
    // Two nonces drawn in a row must differ.
    EXPECT_NE(NewNonce(), nonce);
    EXPECT_EQ(Commitment(nonce).size(), kDigestBytes);
    // ToHex and FromHex round-trip, and FromHex is told how many bytes to expect.
    EXPECT_EQ(FromHex(ToHex(nonce), kNonceBytes), nonce);
    // These are rejected: empty, odd length, non-hex, uppercase, a trailing space, and a length
    // other than two bytes.
    for (const char* bad : {"", "0", "zz", "ABCD", "abcd "}) EXPECT_FALSE(FromHex(bad, 2)) << bad;
    EXPECT_EQ(FromHex("00ff", 2), std::string("\x00\xff", 2));
}

// One side of the exchange, whose lines go into the other's inbox.
struct Side : PairingExchange::Listener {
    // Lines the exchange asked to send, in order; LinkedPair delivers them to the other side.
    std::vector<std::string> sent;
    std::string code;
    bool asked = false;
    std::vector<PairingExchange::Answer> peerAnswers;
    std::vector<PairingExchange::Outcome> settled;
    void SendPairingLine(const std::string& line) override { sent.push_back(line); }
    // Keeps the last code and whether the player must be asked to compare it.
    void PairingCodeReady(const std::string& c, bool askPlayer) override {
        code = c;
        asked = askPlayer;
    }
    void PeerAnswered(PairingExchange::Answer a) override { peerAnswers.push_back(a); }
    // Each settlement is appended, so a test can check it happened exactly once.
    void PairingSettled(PairingExchange::Outcome o) override { settled.push_back(o); }
};

// Hands each side's new lines to the other, through HandleLine as the
// session does, until both are quiet.
struct LinkedPair : LinkMessageHandler {
    // Both exchanges get the fingerprints in the same order, kFpA then kFpB. They differ only in
    // the role flag and in whether each already knows the other. callerSide and waiterSide are
    // declared before caller and waiter, so they are built first and the references passed here
    // are valid.
    LinkedPair(bool callerKnows, bool waiterKnows)
        : caller(true, kFpA, kFpB, callerKnows, callerSide),
          waiter(false, kFpA, kFpB, waiterKnows, waiterSide) {}
    void OnVersion(const std::string&) override {}
    // Routes each pairing step to whichever exchange Run last set as target.
    void OnPairing(PairingStep step, const std::string& arg) override { target->Take(step, arg); }
    void Run() {
        GameSink game;
        // Loops until neither side has unhandled lines, because taking a line can make the
        // receiving side send more.
        while (fromCaller < callerSide.sent.size() || fromWaiter < waiterSide.sent.size()) {
            for (; fromCaller < callerSide.sent.size(); ++fromCaller) {
                // target is set before each line, so a caller line reaches the waiter and a waiter
                // line reaches the caller.
                target = &waiter;
                HandleLine(callerSide.sent[fromCaller], *this, game);
            }
            for (; fromWaiter < waiterSide.sent.size(); ++fromWaiter) {
                target = &caller;
                HandleLine(waiterSide.sent[fromWaiter], *this, game);
            }
        }
    }
    // Game messages are ignored; HandleLine still needs a handler for them.
    struct GameSink : GameMessageHandler {
        void OnChat(const std::string&) override {}
        void OnEgg(const std::string&) override {}
        void OnNewGame(int, int) override {}
        void OnDrawOffer() override {}
        void OnDrawAccepted() override {}
        void OnDrawRefused() override {}
        void OnSurrender() override {}
        void OnClock(int) override {}
        void OnTimeUp() override {}
        void OnMove(const MoveMessage&) override {}
        void OnWin() override {}
    };
    Side callerSide, waiterSide;
    PairingExchange caller, waiter;
    PairingExchange* target = nullptr;
    std::size_t fromCaller = 0, fromWaiter = 0;  // lines already handed over
};

using Answer = PairingExchange::Answer;
using Outcome = PairingExchange::Outcome;

TEST(PairingExchangeTest, BothSidesGetTheSameCodeAndThePlayersAnswersSettleIt) {
    // Two confirms verify the link. A skip without a refusal leaves it unverified. A refusal makes
    // it Refused on both sides.
    const struct {
        Answer caller, waiter;
        Outcome outcome;
    } cases[] = {
        {Answer::Confirm, Answer::Confirm, Outcome::Verified},
        {Answer::Confirm, Answer::Skip, Outcome::Unverified},
        {Answer::Skip, Answer::Skip, Outcome::Unverified},
        {Answer::Confirm, Answer::Refuse, Outcome::Refused},
    };
    for (const auto& c : cases) {
        // Neither copy knows the other, so both players must be asked.
        LinkedPair pair(false, false);
        pair.caller.Start();
        pair.waiter.Start();
        // This first round runs the commitments and reveals and produces the code on both sides.
        pair.Run();
        ASSERT_FALSE(pair.callerSide.code.empty());
        EXPECT_EQ(pair.callerSide.code, pair.waiterSide.code);
        EXPECT_TRUE(pair.callerSide.asked && pair.waiterSide.asked);
        // There is no outcome until the players answer.
        EXPECT_EQ(pair.caller.Result(), Outcome::Pending);
        pair.caller.AnswerOwn(c.caller);
        pair.waiter.AnswerOwn(c.waiter);
        pair.Run();
        EXPECT_EQ(pair.caller.Result(), c.outcome);
        EXPECT_EQ(pair.waiter.Result(), c.outcome);
        EXPECT_EQ(pair.callerSide.settled.size(), 1u);
        // Each side hears only the other side's answer, and only once.
        EXPECT_EQ(pair.callerSide.peerAnswers, std::vector<Answer>{c.waiter});
    }
}

TEST(PairingExchangeTest, CopiesThatKnowEachOtherSettleWithoutAskingAndOneThatForgotAsksBoth) {
    LinkedPair known(true, true);
    known.caller.Start();
    known.waiter.Start();
    known.Run();
    // When both copies know each other, no code is shown and both settle as Verified.
    EXPECT_FALSE(known.callerSide.asked || known.waiterSide.asked);
    EXPECT_EQ(known.caller.Result(), Outcome::Verified);
    EXPECT_EQ(known.waiter.Result(), Outcome::Verified);

    LinkedPair forgot(true, false);
    forgot.caller.Start();
    forgot.waiter.Start();
    forgot.Run();
    // When only one side knows the other, both players are asked and nothing settles yet.
    EXPECT_TRUE(forgot.callerSide.asked && forgot.waiterSide.asked);
    EXPECT_EQ(forgot.caller.Result(), Outcome::Pending);
}

// The caller must stay bound to the nonce it committed to, and lines out of
// their order or malformed end the exchange.
TEST(PairingExchangeTest, ABadRevealOrALineOutOfOrderFailsIt) {
    // A commitment line is "pcm", then the hex commitment to kNonceA, then the known flag 0. The
    // matching reveal is "pnv" with kNonceA in hex.
    const std::string commit = "pcm" + ToHex(Commitment(kNonceA)) + ",0";
    const struct {
        const char* name;
        std::vector<std::string> lines;  // to the waiting copy
    } cases[] = {
        {"another nonce revealed", {commit, "pnv" + ToHex(kNonceB)}},
        {"a reveal before the commitment", {"pnv" + ToHex(kNonceA)}},
        {"an answer before the code", {commit, "pok"}},
        {"a malformed commitment", {"pcm" + ToHex(kNonceA).substr(2) + ",0"}},
        {"a known flag that is neither", {"pcm" + ToHex(Commitment(kNonceA)) + ",2"}},
        {"a commitment twice", {commit, commit}},
        {"two answers", {commit, "pnv" + ToHex(kNonceA), "pok", "pok"}},
        {"an answer with an argument", {commit, "pnv" + ToHex(kNonceA), "pokx"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Side side;
        // A lone waiting copy, fed the case's lines directly; its own outgoing lines go nowhere.
        PairingExchange waiter(false, kFpA, kFpB, false, side);
        waiter.Start();
        // Passes pairing steps to the waiter; game lines go to GameSink and are dropped.
        struct Forward : LinkMessageHandler {
            PairingExchange* to;
            void OnVersion(const std::string&) override {}
            void OnPairing(PairingStep step, const std::string& arg) override {
                to->Take(step, arg);
            }
        } forward;
        forward.to = &waiter;
        LinkedPair::GameSink game;
        for (const std::string& line : c.lines) HandleLine(line, forward, game);
        // Every case must settle as Failed, exactly once.
        EXPECT_EQ(waiter.Result(), Outcome::Failed);
        EXPECT_EQ(side.settled, std::vector<Outcome>{Outcome::Failed});
    }
}

}  // namespace
}  // namespace tolvan
