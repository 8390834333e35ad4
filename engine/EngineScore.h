// An engine's evaluation, from the side to move as UCI gives it, and the same
// turned to red's side in pawns.
#pragma once

#include <optional>

namespace tolvan {

struct EngineScore {
    enum class Kind : unsigned char { Centipawns, Mate };
    // A bound is a search's first guess, not its answer.
    enum class Bound : unsigned char { Exact, Lower, Upper };
    Kind kind = Kind::Centipawns;
    // Centipawns; or moves to mate, negative when the side to move is mated.
    int value = 0;
    Bound bound = Bound::Exact;
    friend constexpr bool operator==(const EngineScore&, const EngineScore&) = default;
};

// A score for red: pawns (centipawns / 100, positive when red is better), or
// mate in `mateIn` moves (positive: red mates; negative: red is mated; 0: the
// side to move is mated now), with pawns then at +-kMatePawns for red, so that
// a bar or a sort still works and tells who.
inline constexpr double kMatePawns = 100;
struct RedEvaluation {
    double pawns = 0;
    std::optional<int> mateIn;
};

// Turns a score given for the side to move ('r' or 'g') to red's side.
RedEvaluation ForRed(EngineScore score, char toMove);

// Whether the first score is better than the second for the side they are
// both given for: any mate it gives beats any count of pawns, the sooner the
// better; any mate it suffers is worse, the later the better.
bool IsBetter(EngineScore a, EngineScore b);

// The engine accepts a draw offer only when its own evaluation (the score of
// its last search, made with the engine to move) is clearly bad for it.
inline constexpr int kDrawAcceptBelowCentipawns = -150;
bool AcceptsDrawOffer(EngineScore ownScore);

}  // namespace tolvan
