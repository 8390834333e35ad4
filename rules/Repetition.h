// Noticing a position that comes back: the same pieces on the same squares
// with the same side to move.
#pragma once

#include <array>
#include <cstddef>
#include <unordered_map>

#include "rules/GamePosition.h"

namespace tolvan {

// The appearance at which a repeated position is announced.
inline constexpr int kNoticedRepetition = 3;

// Every cell in red's frame and the side to move, so the two players' copies,
// which see the board from opposite seats, agree.
struct PositionKey {
    std::array<PieceCode, kCells> cells{};
    char toMove = kRedSide;
    friend bool operator==(const PositionKey&, const PositionKey&) = default;
};

PositionKey KeyOf(const GamePosition& position);

struct PositionKeyHash {
    std::size_t operator()(const PositionKey& key) const;
};

class RepetitionCounter {
  public:
    // Counts one more appearance of the position and returns how many there
    // have been, this one included: kNoticedRepetition the third time.
    int Add(const PositionKey& key);
    int Add(const GamePosition& position) { return Add(KeyOf(position)); }

    // For a new game, or for stepping back in a review.
    void Clear() { seen_.clear(); }

  private:
    std::unordered_map<PositionKey, int, PositionKeyHash> seen_;
};

}  // namespace tolvan
