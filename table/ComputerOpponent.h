// The computer on the other side of the table: it hears the match's lines as
// a peer would, keeps the game in the red frame of the records, asks a UCI
// engine for its moves and answers through the table's MessageHandler, its
// moves written as a peer writes them. Its moves are judged by our rules
// before they go out; the match judges them again as any peer's.
#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/EngineScore.h"
#include "engine/UciEngine.h"
#include "net/MessageHandler.h"
#include "record/GamePosition.h"
#include "table/ComputerGame.h"
#include "table/Opponent.h"

namespace tolvan {

class ComputerOpponent : public QObject, public Opponent, private MessageHandler {
    Q_OBJECT
  public:
    // `table` hears the computer's lines; it outlives the computer.
    ComputerOpponent(ComputerGame game, MessageHandler& table, QObject* parent = nullptr);

    // Starts the engine: seated() or failed() follows, never from inside.
    void Start();
    // The player took green: the computer opens the game as red and thinks.
    void OpenGame();
    // The engine's move for the player in the position now; suggested() follows.
    void Suggest();

    // Opponent.
    void Deliver(std::string_view line) override;
    bool Present() const override { return seated_ && !failedSaid_; }
    QString Name() const override;

    const ComputerGame& Settings() const { return game_; }
    char Side() const { return side_; }
    bool Thinking() const { return thinking_ == Search::Own && engine_->IsSearching(); }
    const UciEngine& Engine() const { return *engine_; }
    // The score of its last own search, from its side.
    const std::optional<EngineScore>& LastScore() const { return lastScore_; }

  signals:
    void seated();
    // The engine is of no more use; `text` says why, for the player.
    void failed(const QString& text);
    void suggested(tolvan::Move redFrame);

  private:
    enum class Search { None, Own, Hint };

    // MessageHandler: the match's lines.
    void OnVersion(const std::string&) override {}
    void OnChat(const std::string&) override {}
    void OnEgg(const std::string&) override {}
    void OnNewGame(int timeIndex, int handicap) override;
    void OnDrawOffer() override;
    void OnDrawAccepted() override { GameOver(); }
    void OnDrawRefused() override {}
    void OnSurrender() override { GameOver(); }
    void OnClock(int) override {}
    void OnTimeUp() override { GameOver(); }
    void OnMove(const MoveMessage& move) override;
    void OnWin() override { GameOver(); }

    void Begin(char side, int timeIndex, int handicap);
    void Think();
    void GameOver();
    void OnBestMove(Move move);
    void OnNoMove();
    void Play(Move move);
    void Fail(const QString& text);

    ComputerGame game_;
    MessageHandler& table_;
    UciEngine* engine_;
    bool seated_ = false;
    bool running_ = false;
    bool failedSaid_ = false;
    char side_ = kGreenSide;
    int moveLimitSeconds_ = 0;
    GamePosition start_;
    GamePosition position_;
    std::vector<Move> moves_;  // red frame, from start_
    Search thinking_ = Search::None;
    std::optional<EngineScore> lastScore_;
};

}  // namespace tolvan
