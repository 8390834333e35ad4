#include "rules/Repetition.h"

#include <functional>
#include <string_view>

namespace tolvan {

PositionKey KeyOf(const GamePosition& position) {
    return {position.board.cells(), position.toMove};
}

std::size_t PositionKeyHash::operator()(const PositionKey& key) const {
    const std::size_t cells =
        std::hash<std::string_view>{}(std::string_view(key.cells.data(), key.cells.size()));
    return cells ^ static_cast<std::size_t>(key.toMove == kRedSide);
}

int RepetitionCounter::Add(const PositionKey& key) {
    return ++seen_[key];
}

}  // namespace tolvan
