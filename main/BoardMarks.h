// Drawn over the board, never in the way of a click: corner marks on the
// from and to points of the last move, dots on the points the picked-up
// piece may move to, a move the computer suggests (gone with the next move)
// and a ring around a general in check.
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
    // A general in check, ringed in red; nullopt for none.
    void SetCheck(std::optional<Square> general);
    const std::optional<Square>& Check() const { return check_; }
    const std::optional<Move>& LastMove() const { return lastMove_; }
    const std::vector<Square>& Hints() const { return hints_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::optional<Move> lastMove_;
    std::vector<Square> hints_;
    std::optional<Move> suggestion_;
    std::optional<Square> check_;
};

}  // namespace tolvan
