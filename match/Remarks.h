// The fixed texts of a match, as both players see them, marked for
// translation: each side shows them in its own player's language, since none
// of them goes over the link.
#pragma once

#include <string_view>

#include "text/UiText.h"

namespace tolvan::remark {

// Said by the player they concern: bubbles, the chat log and the event log.
inline constexpr MarkedText kTimeUp = TOLVAN_TR("Match", "哎，時限到了，想不到應怎樣下啊!");
inline constexpr MarkedText kDrawOffer = TOLVAN_TR("Match", "你我勢均力敵，算和局吧？");
inline constexpr MarkedText kDrawAccept = TOLVAN_TR("Match", "好，以和為貴！");
inline constexpr MarkedText kDrawRefuse =
    TOLVAN_TR("Match", "嘿，我方氣勢如虹，想和局？沒那麼容易！");
inline constexpr MarkedText kSurrender = TOLVAN_TR("Match", "一子錯，滿盤皆落索。我投降!");

// A local move refused, and why. They stay on the status line until the next move.
inline constexpr MarkedText kNotYourTurn = TOLVAN_TR("Match", "走錯了：不是你的回合");
inline constexpr MarkedText kIllegalMove = TOLVAN_TR("Match", "走錯了：走法不合規則");
inline constexpr MarkedText kLeavesCheck = TOLVAN_TR("Match", "走錯了：會被將軍");
inline constexpr MarkedText kGeneralsFace = TOLVAN_TR("Match", "走錯了：將帥對面");
// A move that would lose by the repetition rule, refused with a peer that
// cannot be told the game ended.
inline constexpr MarkedText kPerpetualCheckRefused = TOLVAN_TR("Match", "走錯了：長將，必須變著");
inline constexpr MarkedText kPerpetualChaseRefused = TOLVAN_TR("Match", "走錯了：長捉，必須變著");

inline constexpr MarkedText kYouWon = TOLVAN_TR("Match", "恭喜, 你贏了!");
inline constexpr MarkedText kYouLost = TOLVAN_TR("Match", "你輸了!");
inline constexpr MarkedText kDraw = TOLVAN_TR("Match", "和局");
inline constexpr MarkedText kDrawRefused = TOLVAN_TR("Match", "對方不同意和局");
// %1: the peer's words for the move.
inline constexpr MarkedText kOpponentMoveRefused = TOLVAN_TR("Match", "對方走法不合規則: %1");
// A game's start and its time limit; %1: the seconds a move.
inline constexpr MarkedText kOwnGameUnlimited = TOLVAN_TR("Match", "新局開始，紅子先下。不限時");
inline constexpr MarkedText kOwnGamePerMove =
    TOLVAN_TR("Match", "新局開始，紅子先下。每一步限時 %1 秒");
inline constexpr MarkedText kOpponentGameUnlimited = TOLVAN_TR("Match", "對方開始了新局，不限時");
inline constexpr MarkedText kOpponentGamePerMove =
    TOLVAN_TR("Match", "對方開始了新局，每一步限時 %1 秒");
inline constexpr MarkedText kOwnChoiceOvertaken =
    TOLVAN_TR("Match", "對方已先開始新局，本方的新局設定已取消");
inline constexpr MarkedText kChoiceLinkLost = TOLVAN_TR("Match", "連線已中斷，新局沒有開始");
// Received lines that do not fit the game, kept in the event log; %1: the
// peer's words for the move.
inline constexpr MarkedText kMoveOutsideGame =
    TOLVAN_TR("Match", "沒有進行中的對局，不接受對方的走法: %1");
inline constexpr MarkedText kMoveOutOfTurn =
    TOLVAN_TR("Match", "不是對方的回合，不接受對方的走法: %1");
inline constexpr MarkedText kRepetition = TOLVAN_TR("Match", "重複局面");
// A game ended by the repetition rule: said by the side that lost, or for a
// draw by the mover, in the bubbles, the chat log and the event log.
inline constexpr MarkedText kPerpetualCheckLost = TOLVAN_TR("Match", "長將作負");
inline constexpr MarkedText kPerpetualChaseLost = TOLVAN_TR("Match", "長捉作負");
inline constexpr MarkedText kMutualCheckDraw = TOLVAN_TR("Match", "雙方長將，作和");
inline constexpr MarkedText kMutualChaseDraw = TOLVAN_TR("Match", "雙方長捉，作和");
inline constexpr MarkedText kRepetitionDrawn = TOLVAN_TR("Match", "循環作和");
// A verdict of the rule that a peer of version 1.0.3 cannot be told, kept in
// the event log while the game goes on.
inline constexpr MarkedText kPeerPerpetualCheck = TOLVAN_TR("Match", "對方長將");
inline constexpr MarkedText kPeerPerpetualChase = TOLVAN_TR("Match", "對方長捉");
inline constexpr MarkedText kOwnPerpetualCheck = TOLVAN_TR("Match", "本方長將");
inline constexpr MarkedText kOwnPerpetualChase = TOLVAN_TR("Match", "本方長捉");
// A game cut off by a lost link, kept and taken up again.
inline constexpr MarkedText kGameHeld = TOLVAN_TR("Match", "連線中斷，對局已保留");
inline constexpr MarkedText kGameResumed = TOLVAN_TR("Match", "對局已恢復");
inline constexpr MarkedText kHeldGameExpired = TOLVAN_TR("Match", "保留的對局已逾時");
// The peer's player ended the link on purpose, and said whether it holds the game.
inline constexpr MarkedText kPeerLeftHolding =
    TOLVAN_TR("Match", "對方已離開，對局已保留，對方會回來");
inline constexpr MarkedText kPeerLeftNotHolding = TOLVAN_TR("Match", "對方已離開，對局未保留");
inline constexpr MarkedText kResumeNotAnswered =
    TOLVAN_TR("Match", "對方沒有回覆是否恢復對局，可以開始新局");
// The two copies' positions are not the same.
inline constexpr MarkedText kBoardsDiffer = TOLVAN_TR("Match", "棋盤不一致");

// The peer takes this anywhere in a move text as its defeat.
inline constexpr std::string_view kNoMoveLeft = "無棋";  // untranslated: a word of the wire

}  // namespace tolvan::remark
