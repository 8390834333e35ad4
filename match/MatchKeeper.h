// What the match asks of whoever keeps the game, apart from showing it: the
// move clock's tick, the wait for a held game's answer, and the files that
// follow the game. The window shows the game (MatchView); the table keeps it.
#pragma once

namespace tolvan {

class MatchKeeper {
  public:
    virtual ~MatchKeeper() = default;

    // The one-second tick that drives Match::Tick runs or stops.
    virtual void SetClockTicking(bool on) = 0;
    // A held game waits on the peer's word: after kResumeAnswerWait the keeper
    // calls Match::ResumeAnswerOverdue, unless this is called with false first.
    virtual void AwaitResumeAnswer(bool waiting) = 0;
    // A game has begun (or been taken up), after the view has shown it.
    virtual void GameBegan() = 0;
    // A move has been played, after the view has shown it.
    virtual void MoveKept() = 0;
    // A running game has ended, after the view has shown how.
    virtual void GameFinished() = 0;
};

}  // namespace tolvan
