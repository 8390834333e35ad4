// The analysis beside the move list: for the position shown, the evaluation
// from red's side in pawns, the depth reached and the best lines in the move
// list's notation, updated as the engine goes deeper. It stops when the
// position changes (a new one is analysed) or the panel is closed.
#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "rules/GamePosition.h"

class QLabel;
class QListWidget;
class QToolButton;

namespace tolvan {

class PositionAnalysis;

class AnalysisPanel : public QWidget {
    Q_OBJECT
  public:
    // `program` names the engine; empty: Debian's.
    AnalysisPanel(const QString& program, QWidget* parent);

    // Analyses `position`, unless it is the one already analysed.
    void Analyze(const GamePosition& position);
    void Stop();
    bool Running() const;
    const PositionAnalysis& Analysis() const { return *analysis_; }

    QLabel* EvaluationLabel = nullptr;
    QLabel* DepthLabel = nullptr;
    QListWidget* LinesList = nullptr;
    QToolButton* CloseButton = nullptr;

  signals:
    // The player closed the panel, or its engine failed (`why` says how).
    void closed(const QString& why);

  private:
    void ShowLines();

    PositionAnalysis* analysis_;
    bool analysed_ = false;
};

// "+0.35", "-1.20", or who mates in how many moves, from red's side.
QString RedEvaluationText(double pawns, std::optional<int> mateIn);

}  // namespace tolvan
