// The game as the player looks back on it: the move list beside the board,
// stepping through a finished game or a record opened from a file or the
// clipboard, the board turned between games, and the record saved or copied
// (the files themselves are the table's). The list lies on the window's
// client area, to the right of the classic window's part; the object owns it.
#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <vector>

#include "record/GameRecord.h"
#include "record/RecordFormat.h"
#include "rules/GamePosition.h"

class QWidget;

namespace tolvan {

class BoardView;
class MoveListPanel;
class Table;

class GameReview : public QObject {
    Q_OBJECT
  public:
    GameReview(Table& table, QWidget* client, BoardView& board);

    // Menu handlers: 開啟棋譜, 另存棋譜, 複製棋譜 and 貼上棋譜.
    void OpenRecord1Click();
    void SaveRecord1Click();
    void CopyRecord1Click();
    void PasteRecord1Click();
    bool OpenRecordFile(const QString& path);
    // A record named on the command line: opened as 開啟棋譜 opens it, not over a running game.
    void OpenNamedRecord(const QString& path);
    bool SaveRecordFile(const QString& path, RecordFormat format);
    // The record 另存棋譜 and 複製棋譜 take: the one opened, or the last game.
    GameRecord RecordToSave() const;

    // F2: the board seen from the other side, between games.
    void TurnBoard();
    bool BoardTurned() const { return boardTurned_; }
    // The side at the bottom when a game or record is looked through.
    char ReviewSeat() const;

    // Steps a finished game or an opened record; a running game is not disturbed.
    void ShowPly(int ply);
    int ShownPly() const { return shownPly_; }
    const GameRecord& ShownRecord() const;
    // The positions of the record shown, one more than its moves.
    const std::vector<GamePosition>& ShownPositions() const;
    bool Reviewing() const { return reviewRecord_.has_value(); }

    // A new game on the board: no marks, no review.
    void BeginShownGame();
    // The match's moves and ending, as the list shows them.
    void MovePlayed();
    void GameEnded();

    MoveListPanel* MoveList = nullptr;

  signals:
    void statusReported(const QString& text);
    // The record opened, for the window's title; empty when none is.
    void recordNamed(const QString& name);
    // A record file was opened or saved, for 最近的棋譜.
    void recordFileUsed(const QString& path);
    // Another position is on the board.
    void plyShown();

  private:
    void WireSteps();
    void ShowReviewRecord(GameRecord record);
    int LastPly() const;
    QString ReviewResultText(const GameRecord& record) const;
    void RefreshMoveList();
    bool GameRunning() const;

    Table& table_;
    BoardView& board_;
    QWidget* window_;  // the parent of the boxes and the owner of the keys

    std::optional<GameRecord> reviewRecord_;     // an opened record being looked at
    std::vector<GamePosition> reviewPositions_;  // its positions, replayed once
    QString reviewResult_;                       // its result line, judged once
    int shownPly_ = 0;
    bool boardTurned_ = false;  // F2 between games; a new game undoes it
};

}  // namespace tolvan
