// The fixed texts of a match, as both players see them.
#pragma once

#include <string_view>

namespace tolvan::remark {

inline constexpr std::string_view kTimeUp = "哎，時限到了，想不到應怎樣下啊!";
inline constexpr std::string_view kDrawOffer = "你我勢均力敵，算和局吧？";
inline constexpr std::string_view kDrawAccept = "好，以和為貴！";
inline constexpr std::string_view kDrawRefuse = "嘿，我方氣勢如虹，想和局？沒那麼容易！";
inline constexpr std::string_view kSurrender = "一子錯，滿盤皆落索。我投降!";

inline constexpr std::string_view kWrongMove = "走錯了";
// Why, after kWrongMove and a full-width colon.
inline constexpr std::string_view kNotYourTurn = "：不是你的回合";
inline constexpr std::string_view kIllegalMove = "：走法不合規則";
inline constexpr std::string_view kLeavesCheck = "：會被將軍";
inline constexpr std::string_view kGeneralsFace = "：將帥對面";
inline constexpr std::string_view kYouWon = "恭喜, 你贏了!";
inline constexpr std::string_view kYouLost = "你輸了!";
inline constexpr std::string_view kDraw = "和局";
inline constexpr std::string_view kDrawRefused = "對方不同意和局";
inline constexpr std::string_view kOpponentMoveRefused = "對方走法不合規則: ";
inline constexpr std::string_view kOwnGameStarted = "新局開始，紅子先下。";
inline constexpr std::string_view kOpponentGameStarted = "對方開始了新局，";
// The time limit as the start of a game states it.
inline constexpr std::string_view kPerMove = "每一步限時 ";
inline constexpr std::string_view kSeconds = " 秒";
inline constexpr std::string_view kUnlimited = "不限時";
inline constexpr std::string_view kOwnChoiceOvertaken = "對方已先開始新局，本方的新局設定已取消";
inline constexpr std::string_view kChoiceLinkLost = "連線已中斷，新局沒有開始";
// Received lines that do not fit the game, kept in the event log.
inline constexpr std::string_view kMoveOutsideGame = "沒有進行中的對局，不接受對方的走法: ";
inline constexpr std::string_view kMoveOutOfTurn = "不是對方的回合，不接受對方的走法: ";
inline constexpr std::string_view kRepetition = "重複局面";
// A game cut off by a lost link, kept and taken up again.
inline constexpr std::string_view kGameHeld = "連線中斷，對局已保留";
inline constexpr std::string_view kGameResumed = "對局已恢復";
inline constexpr std::string_view kHeldGameExpired = "保留的對局已逾時";
// The peer's player ended the link on purpose, and said whether it holds the game.
inline constexpr std::string_view kPeerLeftHolding = "對方已離開，對局已保留，對方會回來";
inline constexpr std::string_view kPeerLeftNotHolding = "對方已離開，對局未保留";
inline constexpr std::string_view kResumeNotAnswered = "對方沒有回覆是否恢復對局，可以開始新局";
// The two copies' positions are not the same.
inline constexpr std::string_view kBoardsDiffer = "棋盤不一致";
// The peer takes this anywhere in a move text as its defeat.
inline constexpr std::string_view kNoMoveLeft = "無棋";

}  // namespace tolvan::remark
