// Drawn over the board, never in the way of a click: corner marks on the
// from and to points of the last move, and dots on the points the picked-up
// piece may move to.
#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "rules/Move.h"

namespace tolvan {

class BoardMarks : public QWidget {
  public:
    explicit BoardMarks(QWidget* board);

    void SetLastMove(std::optional<Move> move);
    void SetHints(std::vector<Square> squares);
    const std::optional<Move>& LastMove() const { return lastMove_; }
    const std::vector<Square>& Hints() const { return hints_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::optional<Move> lastMove_;
    std::vector<Square> hints_;
};

}  // namespace tolvan
