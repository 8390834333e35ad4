// The computer, the second opponent: it hears the match's moves and offers
// (MatchOutbox), keeps the game in the red frame of the records, asks a UCI
// engine for its moves and tells them to the table (OpponentListener), which
// hands them to the match. It writes no words with its moves and judges
// none of them: the match judges each once and writes its words; a move the
// match refuses is the engine's failure.
#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/EngineScore.h"
#include "engine/UciEngine.h"
#include "match/MatchOutbox.h"
#include "rules/GamePosition.h"
#include "rules/RepetitionJudge.h"
#include "table/ComputerGame.h"
#include "table/Opponent.h"

namespace tolvan {

class ComputerOpponent : public QObject, public Opponent, public MatchOutbox {
    Q_OBJECT
  public:
    // `table` hears the computer; it outlives the computer.
    ComputerOpponent(ComputerGame game, OpponentListener& table, QObject* parent = nullptr);

    // Starts the engine: seated() or failed() follows, never from inside.
    void Start();
    // The player took green: the computer opens the game as red and thinks.
    void OpenGame();
    // The engine's move for the player in the position now, at full strength
    // whatever the level (restored for the computer's next move); suggested()
    // follows.
    void Suggest();

    // Opponent.
    bool Present() const override { return seated_ && !failedSaid_; }
    QString Name() const override;

    // MatchOutbox: what the match says to the computer.
    void NewGame(int timeIndex, int handicap) override;
    void OwnMove(Move playerView, std::string_view remark) override;
    void TookGeneral() override { GameOver(); }
    void ClockLeft(int) override {}
    void TimeUp() override { GameOver(); }
    void OfferDraw() override;
    void AnswerDraw(bool accept) override;
    void Surrender() override { GameOver(); }
    // It holds no games and checks no boards: it can do none of it.
    void AnnounceGameId(GameId) override {}
    void OfferResume(const std::optional<ResumeOffer>&) override {}
    void Leaving(GameId) override {}
    void Fingerprint(int, std::uint64_t) override {}
    void BoardsDiffer(int) override {}

    const ComputerGame& Settings() const { return game_; }
    const UciEngine& Engine() const { return *engine_; }

  signals:
    void seated();
    // The engine is of no more use; `text` says why, for the player.
    void failed(const QString& text);
    void suggested(tolvan::Move redFrame);

  private:
    enum class Searching { None, Own, Hint };

    void Begin(char side, int timeIndex, int handicap);
    void Think();
    // Searches for the side to move, among the moves that do not lose it the
    // game by the repetition rule.
    void Search(SearchLimit limit);
    void GameOver();
    void OnBestMove(Move move);
    void OnNoMove();
    void Play(Move move);
    void Fail(const QString& text);

    ComputerGame game_;
    OpponentListener& table_;
    UciEngine* engine_;
    bool seated_ = false;
    bool running_ = false;
    bool failedSaid_ = false;
    char side_ = kGreenSide;
    int moveLimitSeconds_ = 0;
    GamePosition start_;
    GamePosition position_;
    std::vector<Move> moves_;  // red frame, from start_
    // The repetition rule over moves_: the engine knows no chase rule, so
    // the moves that would lose by it are kept out of its search.
    RepetitionJudge judge_{OpeningPosition()};
    Searching thinking_ = Searching::None;
    bool fullStrength_ = false;  // a hint's options are set, not the level's
    std::optional<EngineScore> lastScore_;
};

}  // namespace tolvan
