// A written move taken apart (piece, file, place on the file, heading, number)
// and found among the legal moves of the side to move. Readers of the
// notations fill in what the text says and leave the rest open.
#pragma once

#include <optional>

#include "rules/GamePosition.h"
#include "rules/MoveDescription.h"

namespace tolvan {

// Which of the same pieces on one file is meant, front first.
enum class Place {
    Any,     // not said
    Front,   // 前, and ++ of four or five
    Middle,  // 中, and the middle one of three or five
    Rear,    // 後, and -- of four or five
    Second,  // 二
    Third,   // 三
    Fourth,  // 四
    Plus,    // +: the front one of two or three, the second of four or five
    Minus,   // -: the rear one of two or three, the second from the rear of four or five
};

struct MoveQuery {
    std::optional<Kind> kind;
    std::optional<int> file;  // 1..9 from the mover's right
    Place place = Place::Any;
    Heading heading = Heading::Across;
    int number = 0;
};

enum class QueryMatch { Found, NoSuchMove, Ambiguous };

struct QueryOutcome {
    QueryMatch match = QueryMatch::NoSuchMove;
    Move move;  // red's frame, when found
};

// The one legal move of the side to move that fits. When several fit and the
// query names no place, a piece in the middle of an odd number on its file is
// meant (the plain form of the middle soldier).
QueryOutcome FindMove(const GamePosition& position, const MoveQuery& query);

}  // namespace tolvan
