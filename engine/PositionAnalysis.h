// A running analysis of one position: the engine searches without end with
// its best lines (MultiPV), and each complete set of lines, one per depth, is
// told as it comes. A new position replaces the old one; Stop ends the search.
// The engine is started on the first position and kept for the next ones.
#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "engine/AnalysisLines.h"
#include "rules/GamePosition.h"

namespace tolvan {

class UciEngine;

class PositionAnalysis : public QObject {
    Q_OBJECT
  public:
    // `program` as UciEngine::Start takes it; empty: Debian's engine.
    explicit PositionAnalysis(QString program = {}, QObject* parent = nullptr);

    void Analyze(const GamePosition& position);
    void Stop();
    bool Running() const { return running_; }
    const GamePosition& Position() const { return position_; }
    const AnalysisLines& Lines() const { return lines_; }

  signals:
    // A new set of lines (Lines()) for the position.
    void updated();
    // The engine is of no more use; the next Analyze starts another.
    void failed(const QString& text);

  private:
    void StartEngine();

    QString program_;
    UciEngine* engine_ = nullptr;
    GamePosition position_;
    AnalysisLines lines_;
    bool running_ = false;
};

}  // namespace tolvan
