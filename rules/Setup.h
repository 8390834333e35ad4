// The opening position, with or without a handicap given by red.
#pragma once

#include <array>
#include <string_view>

#include "rules/Board.h"

namespace tolvan {

// One of the 32 piece images and where it stands when the local player is red.
struct PieceImageSpec {
    const char* name;
    PieceCode code;
    Square redSquare;
};

// Red at the bottom; with "green" at the bottom each image keeps its column and
// takes row 11 - row, which is all that differs between the two tables.
inline constexpr std::array<PieceImageSpec, 32> kPieceImages{{
    {"gr_b1", 'b', {1, 1}}, {"gr_c1", 'c', {2, 1}}, {"gr_f1", 'f', {3, 1}},
    {"gr_e1", 'e', {4, 1}}, {"gr_a", 'a', {5, 1}},  {"gr_e2", 'e', {6, 1}},
    {"gr_f2", 'f', {7, 1}}, {"gr_c2", 'c', {8, 1}}, {"gr_b2", 'b', {9, 1}},
    {"gr_d1", 'd', {2, 3}}, {"gr_d2", 'd', {8, 3}}, {"gr_g1", 'g', {1, 4}},
    {"gr_g2", 'g', {3, 4}}, {"gr_g3", 'g', {5, 4}}, {"gr_g4", 'g', {7, 4}},
    {"gr_g5", 'g', {9, 4}}, {"r_71", '7', {1, 7}},  {"r_72", '7', {3, 7}},
    {"r_73", '7', {5, 7}},  {"r_74", '7', {7, 7}},  {"r_75", '7', {9, 7}},
    {"r_41", '4', {2, 8}},  {"r_42", '4', {8, 8}},  {"r_21", '2', {1, 10}},
    {"r_31", '3', {2, 10}}, {"r_61", '6', {3, 10}}, {"r_51", '5', {4, 10}},
    {"r_1", '1', {5, 10}},  {"r_52", '5', {6, 10}}, {"r_62", '6', {7, 10}},
    {"r_32", '3', {8, 10}}, {"r_22", '2', {9, 10}},
}};

enum class SetupSide { Red, Green, None };

// "red" or "green"; any other text lays out no pieces.
constexpr SetupSide ParseSetupSide(std::string_view side) {
    if (side == "red") return SetupSide::Red;
    if (side == "green") return SetupSide::Green;
    return SetupSide::None;
}

constexpr Square OpeningSquare(const PieceImageSpec& spec, SetupSide side) {
    return side == SetupSide::Green ? Square{spec.redSquare.col, 11 - spec.redSquare.row}
                                    : spec.redSquare;
}

// The squares a handicap empties, in the view of `side`; unused entries are {0, 0}.
struct HandicapRemoval {
    std::array<Square, 2> squares{};
    int count = 0;
};
HandicapRemoval HandicapSquares(SetupSide side, int handicap);

// Writes the opening (less the handicap) into the grid. Handicap 0, or any
// value outside 1..6, removes nothing.
void SetUpBoard(Board& board, SetupSide side, int handicap);

}  // namespace tolvan
