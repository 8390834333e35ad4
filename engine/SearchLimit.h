// How long one engine search may go on: a time, a depth, or until stopped.
#pragma once

#include <chrono>

namespace tolvan {

struct SearchLimit {
    enum class Kind : unsigned char { MoveTime, Depth, Infinite };
    Kind kind = Kind::Infinite;
    int value = 0;  // milliseconds for MoveTime, plies for Depth

    static constexpr SearchLimit MoveTime(std::chrono::milliseconds time) {
        return {Kind::MoveTime, static_cast<int>(time.count())};
    }
    static constexpr SearchLimit Depth(int plies) { return {Kind::Depth, plies}; }
    static constexpr SearchLimit Infinite() { return {Kind::Infinite, 0}; }
};

}  // namespace tolvan
