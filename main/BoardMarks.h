// Drawn over the board, never in the way of a click: corner marks on the
// from and to points of the last move, and dots on the points the picked-up
// piece may move to, and a move the computer suggests (gone with the next move).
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
    void SetSuggestion(std::optional<Move> move);
    const std::optional<Move>& Suggestion() const { return suggestion_; }
    const std::optional<Move>& LastMove() const { return lastMove_; }
    const std::vector<Square>& Hints() const { return hints_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::optional<Move> lastMove_;
    std::vector<Square> hints_;
    std::optional<Move> suggestion_;
};

}  // namespace tolvan
