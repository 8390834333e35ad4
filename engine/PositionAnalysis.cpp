/*
 * Runs one position's analysis at a time. Analyze starts the engine on first use, stops any
 * search, resets the lines, then sends MultiPV, the position and an endless search. Engine info
 * feeds the lines only while running_ holds, and updated follows each one that Take accepts. A
 * failure drops the engine, so the next Analyze starts a fresh one.
 */
#include "engine/PositionAnalysis.h"

#include <string>

#include "engine/SearchLimit.h"
#include "engine/UciEngine.h"

namespace tolvan {

PositionAnalysis::PositionAnalysis(QString program, QObject* parent)
    : QObject(parent), program_(std::move(program)) {}

void PositionAnalysis::StartEngine() {
    engine_ = new UciEngine(this);
    connect(engine_, &UciEngine::InfoReceived, this, [this](const EngineInfo& info) {
        if (running_ && lines_.Take(info)) emit updated();
    });
    connect(engine_, &UciEngine::Failed, this, [this](EngineFailure, const QString& text) {
        running_ = false;
        // deleteLater and not delete, because this slot runs inside the engine's own Failed
        // signal.
        engine_->deleteLater();
        engine_ = nullptr;
        emit failed(text);
    });
    engine_->Start(program_);
}

void PositionAnalysis::Analyze(const GamePosition& position) {
    if (!engine_) StartEngine();
    // Options and positions go to an engine at rest.
    engine_->Stop();
    position_ = position;
    lines_.Begin(position);
    running_ = lines_.LineCount() > 0;
    if (!running_) {
        emit updated();  // no move: nothing to show but that
        return;
    }
    engine_->SetOption("MultiPV", std::to_string(lines_.LineCount()));
    engine_->SetPosition(position, {});
    engine_->Go(SearchLimit::Infinite());
}

void PositionAnalysis::Stop() {
    running_ = false;
    if (engine_ && engine_->IsSearching()) engine_->Stop();
}

}  // namespace tolvan
