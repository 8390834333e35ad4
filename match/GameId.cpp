#include "match/GameId.h"

#include <random>

namespace tolvan {

GameId NewGameId() {
    std::random_device source;
    GameId id = kNoGameId;
    while (id == kNoGameId) id = (GameId{source()} << 32) ^ GameId { source() };
    return id;
}

}  // namespace tolvan
