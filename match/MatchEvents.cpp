#include "match/MatchEvents.h"

namespace tolvan {
namespace {

// Whole texts for each colour, so that a translator sees whole sentences.
struct ColourTexts {
    MarkedText red;
    MarkedText green;
};

constexpr ColourTexts kMate{TOLVAN_TR("MatchEnd", "紅勝：將死"),
                            TOLVAN_TR("MatchEnd", "綠勝：將死")};
constexpr ColourTexts kStalemate{TOLVAN_TR("MatchEnd", "紅勝：困斃"),
                                 TOLVAN_TR("MatchEnd", "綠勝：困斃")};
constexpr ColourTexts kGeneralTaken{TOLVAN_TR("MatchEnd", "紅勝：吃將"),
                                    TOLVAN_TR("MatchEnd", "綠勝：吃將")};
constexpr ColourTexts kTime{TOLVAN_TR("MatchEnd", "紅勝：超時"),
                            TOLVAN_TR("MatchEnd", "綠勝：超時")};
// By the side that gave up.
constexpr ColourTexts kSurrender{TOLVAN_TR("MatchEnd", "紅方認輸"),
                                 TOLVAN_TR("MatchEnd", "綠方認輸")};
constexpr MarkedText kDraw = TOLVAN_TR("MatchEnd", "和局");

MarkedText Of(const ColourTexts& texts, char side) {
    return side == kRedSide ? texts.red : texts.green;
}

}  // namespace

UiText EndSummary(const MatchEnd& end) {
    if (end.reason == EndReason::Draw || end.winner == 0) return kDraw;
    switch (end.reason) {
        case EndReason::Surrender:
            return Of(kSurrender, OtherSide(end.winner));
        case EndReason::Mate:
            return Of(kMate, end.winner);
        case EndReason::Stalemate:
            return Of(kStalemate, end.winner);
        case EndReason::GeneralTaken:
            return Of(kGeneralTaken, end.winner);
        case EndReason::Time:
            return Of(kTime, end.winner);
        case EndReason::Draw:
            break;
    }
    return kDraw;
}

}  // namespace tolvan
