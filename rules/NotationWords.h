// The words of Chinese move notation, shared by every notation the program
// writes: piece names by colour, the numerals and the three actions (UTF-8).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "rules/Board.h"

namespace tolvan {

inline constexpr std::array<std::string_view, 10> kNumerals{"",   "一", "二", "三", "四",
                                                            "五", "六", "七", "八", "九"};

// By kind: general, chariot, horse, cannon, advisor, elephant, soldier. Red and
// green share the chariot's and the horse's names.
inline constexpr std::array<std::string_view, 7> kRedNames{"帥", "車", "馬", "炮",
                                                           "仕", "相", "兵"};
inline constexpr std::array<std::string_view, 7> kGreenNames{"將", "車", "馬", "砲",
                                                             "士", "象", "卒"};

inline constexpr std::string_view kForward = "進";
inline constexpr std::string_view kBack = "退";
inline constexpr std::string_view kAcross = "平";

// The name of the piece with this code; empty for an empty square.
constexpr std::string_view PieceName(PieceCode code) {
    const Kind kind = KindOf(code);
    if (kind == Kind::None) return {};
    const auto index = static_cast<std::size_t>(kind);
    return IsRed(code) ? kRedNames[index] : kGreenNames[index];
}

}  // namespace tolvan
