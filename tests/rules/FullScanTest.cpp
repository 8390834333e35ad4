// The check tests and the move generator look only where a piece's pattern
// could matter. Here they are held against the plain way: trying every piece on
// the board against every square, on random positions (odd ones included:
// extra generals, generals outside their palace, pieces anywhere) and on
// positions from random games.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rules/Candidates.h"
#include "rules/Check.h"
#include "rules/Fen.h"
#include "rules/LegalMoves.h"
#include "rules/Legality.h"
#include "rules/Perft.h"
#include "tests/rules/TestPosition.h"

namespace tolvan {
namespace {

// Reference for IsGeneralAttacked. It finds a general in one palace, then asks IsLegalMove, for
// every piece of the attacking colour anywhere on the board, whether that piece may move onto the
// general's square. Winning looks in rows 1..3 and uses the local player's direction (mine true);
// Losing looks in rows 8..10 and uses the opponent's.
bool ScanIsGeneralAttacked(const Position& p, AttackMode mode) {
    const bool mine = mode == AttackMode::Winning;
    const int firstRow = mine ? 1 : 8;
    Square general{};
    // break leaves only the row loop. So with more than one general in the palace, the one in the
    // rightmost column is kept, and within that column the lowest row.
    for (int col = 4; col <= 6; ++col) {
        for (int row = firstRow; row < firstRow + 3; ++row) {
            if (IsGeneral(p.board(col, row))) {
                general = {col, row};
                break;
            }
        }
    }
    // With no general found in the palace there is nothing to attack, so the answer is false.
    if (!IsSquare(general)) return false;
    // A general coded 'a' is attacked by red pieces, any other by green ones; the mode alone gives
    // the direction of play through mine.
    const bool attackersRed = p.board[general] == 'a';
    for (int col = 1; col <= kColumns; ++col) {
        for (int row = 1; row <= kRows; ++row) {
            const PieceCode code = p.board(col, row);
            if (!(attackersRed ? IsRed(code) : IsGreen(code))) continue;
            if (IsLegalMove(p, col, row, general.col, general.row, mine)) return true;
        }
    }
    return false;
}

// Reference for ExposesOwnGeneral: makes the move on a copy and asks whether the general in rows
// 8..10 is then attacked. A destination holding an own piece counts as exposing without being
// tried.
bool ScanExposesOwnGeneral(const Position& p, Square from, Square to) {
    if (p.IsMine(p.board[to])) return true;
    Position after = p;
    after.board[to] = after.board[from];
    after.board[from] = kEmpty;
    return ScanIsGeneralAttacked(after, AttackMode::Losing);
}

// Reference for IsCheckmate, seen from the opponent. It tries every move of every opponent piece
// that IsLegalMove accepts with mine false, and answers false as soon as one leaves the general in
// rows 1..3 unattacked by the local player. An opponent with no such move at all also gives true.
bool ScanIsCheckmate(const Position& p) {
    for (int fc = 1; fc <= kColumns; ++fc) {
        for (int fr = 1; fr <= kRows; ++fr) {
            if (!p.IsTheirs(p.board(fc, fr))) continue;
            for (int tc = 1; tc <= kColumns; ++tc) {
                for (int tr = 1; tr <= kRows; ++tr) {
                    // Skips standing still and landing on one of their own pieces.
                    if ((tc == fc && tr == fr) || p.IsTheirs(p.board(tc, tr))) continue;
                    if (!IsLegalMove(p, fc, fr, tc, tr, false)) continue;
                    Position after = p;
                    after.board(tc, tr) = after.board(fc, fr);
                    after.board(fc, fr) = kEmpty;
                    if (!ScanIsGeneralAttacked(after, AttackMode::Winning)) return false;
                }
            }
        }
    }
    return true;
}

// Builds count random boards from one seed, so a seed always gives the same positions. Many could
// never arise in play: a missing general, a third one, pieces on any square.
std::vector<Position> RandomPositions(unsigned seed, int count) {
    std::mt19937 rng(seed);
    // roll(n) gives 0..n-1; for example 4 + roll(3) picks one of the palace columns 4, 5 or 6.
    const auto roll = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    constexpr char kCodes[] = "234567bcdefg";
    std::vector<Position> positions;
    for (int i = 0; i < count; ++i) {
        Position p;
        p.mySide = roll(2) ? kRedSide : kGreenSide;
        // Generals mostly in their palaces, so that the two can face each other.
        if (roll(8) != 0) p.board(4 + roll(3), 8 + roll(3)) = p.mySide == kRedSide ? '1' : 'a';
        // The opponent's general goes in rows 1..3 and the local one (line above) in rows 8..10,
        // each with chance 7 in 8, so about 1 board in 64 has neither.
        if (roll(8) != 0) p.board(4 + roll(3), 1 + roll(3)) = p.mySide == kRedSide ? 'a' : '1';
        // With chance 1 in 6, one more general of either colour lands on any square, possibly over
        // one already placed.
        if (roll(6) == 0) p.board(1 + roll(9), 1 + roll(10)) = roll(2) ? '1' : 'a';
        // Between 4 and 29 further pieces.
        for (int n = 4 + roll(26); n > 0; --n) {
            Square s{1 + roll(9), 1 + roll(10)};
            // Crowd the palaces and the general's lines now and then.
            if (roll(3) == 0) s = {3 + roll(5), roll(2) ? 1 + roll(4) : 7 + roll(4)};
            // The twelve codes contain neither '1' nor 'a', and a square holding a general keeps
            // it, so a general is never removed here; other pieces may be overwritten, so fewer
            // pieces than rolled can remain.
            if (!IsGeneral(p.board[s])) p.board[s] = kCodes[roll(12)];
        }
        positions.push_back(p);
    }
    return positions;
}

// Plays games of random legal moves from the opening, recording each position before its move.
// Each game gives up to plies positions and stops early when no legal move is left.
std::vector<Position> PositionsFromRandomGames(unsigned seed, int games, int plies) {
    std::mt19937 rng(seed);
    std::vector<Position> positions;
    for (int g = 0; g < games; ++g) {
        Position p = *PositionFromFen(kOpeningFen);
        for (int ply = 0; ply < plies; ++ply) {
            positions.push_back(p);
            std::vector<Move> moves;
            ForEachLegalMove(p, [&](Move m) { moves.push_back(m); });
            if (moves.empty()) break;
            p = PlayAndPass(p, moves[rng() % moves.size()]);
        }
    }
    return positions;
}

// Both sets are built once, on the first call, and shared by every later test of either parameter.
// Any name other than "RandomPlacements" gives the game positions.
const std::vector<Position>& PositionSet(std::string_view name) {
    static const std::vector<Position> placements = RandomPositions(20031, 3000);
    static const std::vector<Position> games = PositionsFromRandomGames(7, 40, 80);
    return name == "RandomPlacements" ? placements : games;
}

// Each test runs over one of the two position sets, chosen by the parameter's name.
class FullScan : public ::testing::TestWithParam<const char*> {
  protected:
    const std::vector<Position>& Positions() const { return PositionSet(GetParam()); }
};

TEST_P(FullScan, AttackTestsAnswerAsTryingEveryPiece) {
    // p is a copy, so its board can be compared before and after every call: a call that tries a
    // move on it and leaves the move in place fails.
    for (Position p : Positions()) {
        const Board before = p.board;
        for (const AttackMode mode : {AttackMode::Winning, AttackMode::Losing}) {
            ASSERT_EQ(IsGeneralAttacked(p, mode), ScanIsGeneralAttacked(p, mode)) << p;
        }
        ASSERT_EQ(IsCheckmate(p), ScanIsCheckmate(p)) << p;
        ASSERT_EQ(p.board, before);
    }
}

TEST_P(FullScan, ExposesOwnGeneralAnswersAsTheMadeMove) {
    for (Position p : Positions()) {
        const Board before = p.board;
        for (int fc = 1; fc <= kColumns; ++fc) {
            for (int fr = 1; fr <= kRows; ++fr) {
                if (!p.IsMine(p.board(fc, fr))) continue;
                for (int tc = 1; tc <= kColumns; ++tc) {
                    for (int tr = 1; tr <= kRows; ++tr) {
                        // Only destinations IsLegalMove grants in the local direction are
                        // compared, so both answers are asked about real moves.
                        if (!IsLegalMove(p, fc, fr, tc, tr, true)) continue;
                        ASSERT_EQ(ExposesOwnGeneral(p, fc, fr, tc, tr),
                                  ScanExposesOwnGeneral(p, {fc, fr}, {tc, tr}))
                            << p << Square{fc, fr} << " to " << Square{tc, tr};
                        ASSERT_EQ(p.board, before);
                    }
                }
            }
        }
    }
}

// Every move IsLegalMove accepts, for either side's direction of play, is among
// the candidates, and no candidate comes twice.
TEST_P(FullScan, CandidatesHoldEveryLegalMoveOnce) {
    for (const Position& p : Positions()) {
        for (int fc = 1; fc <= kColumns; ++fc) {
            for (int fr = 1; fr <= kRows; ++fr) {
                const Square from{fc, fr};
                // Pieces of both colours are checked.
                if (!IsPiece(p.board[from])) continue;
                std::vector<std::pair<int, int>> seen;
                // The callback records each square and returns false every time; a repeated square
                // then shows up as the set being smaller than the list.
                ForEachCandidate(p.board, from, [&](Square to) {
                    seen.emplace_back(to.col, to.row);
                    return false;
                });
                const std::set<std::pair<int, int>> candidates(seen.begin(), seen.end());
                ASSERT_EQ(candidates.size(), seen.size()) << p << "from " << from;
                ASSERT_EQ(candidates.count({fc, fr}), 0u) << "from " << from;
                // Candidates come from the board alone, so they must cover the moves for both
                // directions of play.
                for (const bool mine : {true, false}) {
                    for (int tc = 1; tc <= kColumns; ++tc) {
                        for (int tr = 1; tr <= kRows; ++tr) {
                            if (!IsLegalMove(p, fc, fr, tc, tr, mine)) continue;
                            if (tc == fc && tr == fr) continue;  // callers never ask it
                            ASSERT_EQ(candidates.count({tc, tr}), 1u)
                                << p << "from " << from << " to " << Square{tc, tr};
                        }
                    }
                }
            }
        }
    }
}

// Runs each test over two sets, RandomPlacements and RandomGames; the name generator turns the
// parameter into the test name's suffix.
INSTANTIATE_TEST_SUITE_P(Positions, FullScan, ::testing::Values("RandomPlacements", "RandomGames"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tolvan
