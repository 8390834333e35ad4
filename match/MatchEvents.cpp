#include "match/MatchEvents.h"

namespace tolvan {
namespace {

std::string ColourName(char side) {
    return side == kRedSide ? "紅" : "綠";
}

}  // namespace

std::string EndSummary(const MatchEnd& end) {
    if (end.reason == EndReason::Draw || end.winner == 0) return "和局";
    const char loser = OtherSide(end.winner);
    switch (end.reason) {
        case EndReason::Surrender:
            return ColourName(loser) + "方認輸";
        case EndReason::Mate:
            return ColourName(end.winner) + "勝：將死";
        case EndReason::Stalemate:
            return ColourName(end.winner) + "勝：困斃";
        case EndReason::GeneralTaken:
            return ColourName(end.winner) + "勝：吃將";
        case EndReason::Time:
            return ColourName(end.winner) + "勝：超時";
        case EndReason::Draw:
            break;
    }
    return "和局";
}

}  // namespace tolvan
