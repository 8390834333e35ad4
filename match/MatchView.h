// What the match asks of whoever shows it: texts, cues, the pieces on the
// board, the lamps, buttons and clock bar, and the draw question.
#pragma once

#include <string>
#include <string_view>

#include "match/MatchEvents.h"
#include "rules/Move.h"
#include "rules/Setup.h"
#include "text/UiText.h"

namespace tolvan {

// The pieces on the board: the board's own part of the view, reached
// without the window in between.
class MatchBoard {
  public:
    virtual ~MatchBoard() = default;

    // The pieces laid out for a new game, any pick-up dropped.
    virtual void LayOutPieces(SetupSide side, int handicap) = 0;
    // The pieces laid out as they stand in `position`, any pick-up dropped.
    virtual void LayOutPosition(const Position& position) = 0;
    // The piece on move.from goes to move.to; whatever stood there leaves the board.
    virtual void MovePieceImages(Move move) = 0;
};

class MatchView {
  public:
    virtual ~MatchView() = default;

    // The texts are translated where they are shown.
    // The status line, also kept in the event log.
    virtual void ReportStatus(const UiText& text) = 0;
    // A local move refused, and why: on the status line until the next move.
    virtual void RefuseMove(const UiText& why) { ReportStatus(why); }
    // A line kept in the event log without changing the status line: a
    // game's result, a received line that was refused, or a repetition
    // verdict a plain peer cannot be told.
    virtual void LogEvent(const UiText& text) = 0;
    // A text in the local player's bubble and the chat log; the opponent's.
    virtual void OwnRemark(const UiText& text) = 0;
    virtual void OpponentRemark(const UiText& text) = 0;
    // A move's words: `text` as the mover wrote it (kept in the chat log),
    // `shown` as the move list writes the move (ShownRemark). Notation, never translated.
    virtual void MoveRemark(bool own, const std::string& text, const std::string& /*shown*/) {
        own ? OwnRemark(UiText::AsIs(text)) : OpponentRemark(UiText::AsIs(text));
    }
    // One of the seven cue names; the view decides whether sounds are on.
    virtual void PlayCue(std::string_view name) = 0;

    // The board, which moves its pieces itself.
    virtual MatchBoard& Board() = 0;

    // A game runs: the lamp of `toMove`, the side to move now, lights, and
    // only that one, so that no other is ever shown for a moment.
    virtual void ShowGameStarted(char toMove) = 0;
    // The other side is to move now.
    virtual void FlipTurnBulbs() = 0;
    virtual void ShowGameOver(bool newGameEnabled) = 0;
    // The turn left the local player without a move being made.
    virtual void TurnTaken() = 0;

    virtual void SetClockRange(int maximum) = 0;
    virtual void SetClockValue(int seconds) = 0;

    // Asks the local player whether to accept the opponent's draw offer; the
    // answer comes back through Match::AnswerDrawOffer.
    virtual void AskDrawOffer() = 0;
    // The game the question was about has ended: the question goes, unanswered.
    virtual void CloseDrawQuestion() {}
    // The local new-game choice has been overtaken by the opponent's game.
    virtual void CancelNewGameChoice() = 0;

    // A move has been played (and, for a local move, its line has gone).
    virtual void MovePlayed(const PlayedMove& move) = 0;
    // A running game has ended, and how.
    virtual void GameEnded(const MatchEnd& end) = 0;
    // The two boards differ: nobody may move; a new game or a surrender
    // ends the game. Views that never link to a peer of ours need not show it.
    virtual void ShowGamePaused() {}
};

}  // namespace tolvan
