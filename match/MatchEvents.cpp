/*
 * Turns a MatchEnd into the few words that name the result: each ending that depends on colour
 * keeps one whole text per colour, picked by side, and repetition endings are picked by the
 * verdict's reason string, not by EndReason alone.
 */
#include "match/MatchEvents.h"

#include "rules/RepetitionVerdict.h"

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
// The repetition rule: the winner's colour, as for the other ends.
constexpr ColourTexts kCheckedForEver{TOLVAN_TR("MatchEnd", "紅勝：長將"),
                                      TOLVAN_TR("MatchEnd", "綠勝：長將")};
constexpr ColourTexts kChasedForEver{TOLVAN_TR("MatchEnd", "紅勝：長捉"),
                                     TOLVAN_TR("MatchEnd", "綠勝：長捉")};
constexpr MarkedText kMutualCheckDraw = TOLVAN_TR("MatchEnd", "和局：雙方長將");
constexpr MarkedText kMutualChaseDraw = TOLVAN_TR("MatchEnd", "和局：雙方長捉");
constexpr MarkedText kCycleDraw = TOLVAN_TR("MatchEnd", "和局：循環作和");

// Any side other than kRedSide, including 0, gets the green text.
MarkedText Of(const ColourTexts& texts, char side) {
    return side == kRedSide ? texts.red : texts.green;
}

// With no winner the reason picks the draw text, and any other reason falls back to the cycle
// draw; with a winner, any reason but kPerpetualCheck gives the chase text.
MarkedText RepetitionSummary(const MatchEnd& end) {
    if (end.winner == 0) {
        if (end.repetition == kMutualPerpetualCheck) return kMutualCheckDraw;
        if (end.repetition == kMutualPerpetualChase) return kMutualChaseDraw;
        return kCycleDraw;
    }
    return Of(end.repetition == kPerpetualCheck ? kCheckedForEver : kChasedForEver, end.winner);
}

}  // namespace

UiText EndSummary(const MatchEnd& end) {
    if (end.reason == EndReason::Repetition) return RepetitionSummary(end);
    // Draw, or any other end without a winner, gives the plain draw text, so a surrender with
    // winner 0 reads as a draw.
    if (end.reason == EndReason::Draw || end.winner == 0) return kDraw;
    switch (end.reason) {
        case EndReason::Surrender:
            // The surrender texts name the side that gave up, the loser: a red winner gives the
            // green text.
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
        // Both are handled above and are listed only so the switch names every reason.
        case EndReason::Repetition:
            break;
    }
    return kDraw;
}

}  // namespace tolvan
