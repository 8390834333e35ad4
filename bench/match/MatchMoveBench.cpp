// What the match itself spends on a move between taking it and handing it to
// the board and the link, views and link doing nothing: a 200-ply game with no
// capture (the repetition rule's longest walk back), the local player red
// clicking and green's moves received as a peer's, with digests and the
// repetition rule on as between two copies of ours.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "match/Match.h"
#include "rules/LegalMoves.h"

namespace tolvan {
namespace {

constexpr int kPlies = 200;

class Quiet : public MatchOutbox, public MatchView, public MatchBoard, public MatchKeeper {
  public:
    void NewGame(int, int) override {}
    void OwnMove(Move, std::string_view) override {}
    void TookGeneral() override {}
    void ClockLeft(int) override {}
    void TimeUp() override {}
    void OfferDraw() override {}
    void AnswerDraw(bool) override {}
    void Surrender() override {}
    void AnnounceGameId(GameId) override {}
    void OfferResume(const std::optional<ResumeOffer>&) override {}
    void Leaving(GameId) override {}
    void Fingerprint(int, std::uint64_t) override {}
    void BoardsDiffer(int) override {}

    void ReportStatus(const UiText&) override {}
    void LogEvent(const UiText&) override {}
    void OwnRemark(const UiText&) override {}
    void OpponentRemark(const UiText&) override {}
    void PlayCue(std::string_view) override {}
    MatchBoard& Board() override { return *this; }
    void LayOutPieces(SetupSide, int) override {}
    void LayOutPosition(const Position&) override {}
    void MovePieceImages(Move) override {}
    void ShowGameStarted(char) override {}
    void FlipTurnBulbs() override {}
    void ShowGameOver(bool) override {}
    void TurnTaken() override {}
    void SetClockRange(int) override {}
    void SetClockValue(int) override {}
    void AskDrawOffer() override {}
    void CancelNewGameChoice() override {}
    void MovePlayed(const PlayedMove&) override {}
    void GameEnded(const MatchEnd&) override {}

    void SetClockTicking(bool) override {}
    void AwaitResumeAnswer(bool) override {}
    void GameBegan() override {}
    void MoveKept() override {}
    void GameFinished() override {}
};

// Quiet legal moves (red frame) by a fixed pseudo-random sequence: no
// capture, and no position twice.
std::vector<Move> WanderingGame() {
    std::vector<Move> moves;
    std::vector<GamePosition> seen{OpeningPosition()};
    std::uint32_t state = 2003;
    while (static_cast<int>(moves.size()) < kPlies) {
        const GamePosition& now = seen.back();
        Position view = MoverView(now);
        std::vector<Move> quiet;
        ForEachLegalMove(view, [&](Move m) {
            const Move red = SeatMove(m, now.toMove);
            if (now.board[red.to] != kEmpty) return;
            const GamePosition next = Played(now, red);
            for (const GamePosition& p : seen)
                if (p == next) return;
            quiet.push_back(red);
        });
        if (quiet.empty()) break;
        state = state * 1664525u + 1013904223u;
        const Move pick = quiet[state % quiet.size()];
        moves.push_back(pick);
        seen.push_back(Played(now, pick));
    }
    return moves;
}

void BM_MatchMovesOfAQuietGame(benchmark::State& state) {
    const std::vector<Move> moves = WanderingGame();
    if (static_cast<int>(moves.size()) != kPlies) state.SkipWithError("the game is short");
    PeerAbilities ours;
    ours.newGameRule = true;
    ours.digest = true;
    ours.repetition = true;
    const std::string said = "馬2進3";
    for (auto _ : state) {
        Quiet quiet;
        Match match(quiet, quiet, quiet);
        match.SessionStarted(true, ours);
        match.StartOwnGame(0, 0, 0);
        for (const Move m : moves) {
            if (match.MyTurn())
                match.PlayLocalMove(m);
            else
                match.ReceiveMove(SeatMove(m, kGreenSide), said, 0);
        }
        if (!match.GameRunning() || match.Moves().size() != moves.size()) {
            state.SkipWithError("the game did not go to its end");
            break;
        }
    }
    state.counters["per_move"] = benchmark::Counter(
        static_cast<double>(moves.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MatchMovesOfAQuietGame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tolvan
