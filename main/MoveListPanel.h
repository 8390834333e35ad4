// The list of moves beside the board: numbered rows with red's and green's
// moves side by side, a note where a position came back the third time, the
// result at the end, and the buttons that step through a finished game.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "record/GameRecord.h"

class QTableWidget;
class QToolButton;

namespace tolvan {

class MoveListPanel : public QWidget {
    Q_OBJECT
  public:
    explicit MoveListPanel(QWidget* parent);

    // Shows the moves of `record`; `repeated[i]` marks move i; `result` is the
    // line after the last move (empty while the game runs).
    void ShowRecord(const GameRecord& record, const std::vector<bool>& repeated,
                    const QString& result);
    // Highlights the position after `ply` moves (0: the start).
    void MarkPly(int ply);
    // Stepping is offered only while no game runs.
    void SetStepping(bool on);
    int Rows() const;
    QString Cell(int row, int column) const;

    QTableWidget* Table = nullptr;
    QToolButton* FirstButton = nullptr;
    QToolButton* BackButton = nullptr;
    QToolButton* ForwardButton = nullptr;
    QToolButton* LastButton = nullptr;

  signals:
    // The player chose the position after `ply` moves.
    void plyChosen(int ply);
    void first();
    void back();
    void forward();
    void last();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    bool iconsSet_ = false;
    int moves_ = 0;
    int offset_ = 0;  // 1 when black made the first move
};

}  // namespace tolvan
