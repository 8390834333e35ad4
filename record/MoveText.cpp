/*
 * Writes one red-frame move in the chosen format. WXF and Chinese notation are worked out from the
 * board in a red-side view, and both coordinate forms from the move alone.
 */
#include "record/MoveText.h"

#include "record/IccsMove.h"
#include "record/WxfNotation.h"
#include "rules/StandardNotation.h"

namespace tolvan {

std::string MoveText(const GamePosition& before, Move move, RecordFormat format) {
    const Position redView{before.board, kRedSide};
    switch (format) {
        case RecordFormat::Iccs:
            return IccsText(move);
        case RecordFormat::Wxf:
            return WxfNotation(redView, move);
        case RecordFormat::Chinese:
            return StandardNotation(redView, move);
        case RecordFormat::XboardPgn:
            return XboardMoveText(move);
    }
    return IccsText(move);
}

}  // namespace tolvan
