/*
 * Matches a parsed query against the legal moves of the side to move, working in the mover's own
 * frame. Each legal move of the asked kind is described and compared field by field, and the count
 * of moves that fit decides the outcome. A found move is turned back into red's frame with
 * SeatMove.
 */
#include "record/MoveQuery.h"

#include <vector>

#include "rules/LegalMoves.h"

namespace tolvan {
namespace {

bool IsMiddle(const MoveDescription& d) {
    // Rank 0 is the front piece, so of five on the file the middle one is rank 5/2 = 2, and of
    // three it is rank 1.
    return d.sameOnFile % 2 == 1 && d.sameOnFile >= 3 && d.rank == d.sameOnFile / 2;
}

bool FitsPlace(Place place, const MoveDescription& d) {
    const int count = d.sameOnFile;
    const int last = count - 1;
    if (place == Place::Any) return true;
    // A named place needs at least two such pieces on the file; a lone piece fits only Any.
    if (count < 2) return false;
    switch (place) {
        case Place::Front:
            return d.rank == 0;
        case Place::Rear:
            return d.rank == last;
        case Place::Middle:
            return IsMiddle(d);
        case Place::Second:
            return d.rank == 1;
        case Place::Third:
            return d.rank == 2;
        case Place::Fourth:
            return d.rank == 3;
        case Place::Plus:
            return d.rank == (count <= 3 ? 0 : 1);
        case Place::Minus:
            // Of four on the file, last is 3, so Minus picks rank 2; of three, it picks rank 2 as
            // the rear.
            return d.rank == (count <= 3 ? last : last - 1);
        case Place::Any:
            break;
    }
    return true;
}

bool Fits(const MoveQuery& q, const MoveDescription& d) {
    if (q.kind && *q.kind != d.kind()) return false;
    if (q.file && *q.file != d.file) return false;
    return FitsPlace(q.place, d) && q.heading == d.heading && q.number == d.number;
}

struct Candidate {
    Move move;
    MoveDescription description;
};

}  // namespace

QueryOutcome FindMove(const GamePosition& position, const MoveQuery& query) {
    Position view = MoverView(position);
    std::vector<Candidate> fits;
    ForEachLegalMove(view, [&](Move move) {
        // Describing a move scans its file; a piece of another kind needs no description.
        if (query.kind && KindOf(view.board[move.from]) != *query.kind) return;
        const MoveDescription d = DescribeMove(view, move);
        if (Fits(query, d)) fits.push_back({move, d});
    });
    if (fits.empty()) return {};
    // The list shrinks to the middle pieces only when the query names no place; if none or several
    // are left, the outcome is Ambiguous.
    if (fits.size() > 1 && query.place == Place::Any) {
        std::erase_if(fits, [](const Candidate& c) { return !IsMiddle(c.description); });
    }
    if (fits.size() != 1) return {QueryMatch::Ambiguous, {}};
    return {QueryMatch::Found, SeatMove(fits.front().move, position.toMove)};
}

}  // namespace tolvan
