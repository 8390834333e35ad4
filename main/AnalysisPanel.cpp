/*
 * Shows an engine's analysis beside the move list. Analyze resets the labels and starts the
 * PositionAnalysis. Each updated signal runs ShowLines, which turns each score to red's side with
 * ForRed and writes each principal variation in move-list notation, cut to kShownPlies. The close
 * button stops the engine and emits closed with an empty reason. An engine failure shows its
 * reason in the evaluation label and emits closed with it. analysed_ marks whether the current
 * position is under way, and every path that stops the engine clears it.
 */
#include "main/AnalysisPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdlib>

#include "engine/PositionAnalysis.h"
#include "engine/PvNotation.h"

namespace tolvan {
namespace {

// Enough of a line to follow its idea; the rest is the engine's guesswork.
constexpr std::size_t kShownPlies = 8;

}  // namespace

QString RedEvaluationText(double pawns, std::optional<int> mateIn) {
    if (mateIn) {
        // A mate count of 0 means the side to move is already mated.
        if (*mateIn == 0) return AnalysisPanel::tr("已被將死");
        // A positive count means red mates and a negative one green. For example, -3 gives green
        // mating in 3.
        return (*mateIn > 0 ? AnalysisPanel::tr("紅方 %1 步殺") : AnalysisPanel::tr("綠方 %1 步殺"))
            .arg(std::abs(*mateIn));
    }
    // Non-negative scores get an explicit "+" and negatives keep their own sign, at two decimals.
    // For example, 0.35 becomes "+0.35", 0 becomes "+0.00" and -1.2 becomes "-1.20".
    return QStringLiteral("%1%2")
        .arg(pawns >= 0 ? QStringLiteral("+") : QString())
        .arg(pawns, 0, 'f', 2);
}

AnalysisPanel::AnalysisPanel(const QString& program, QWidget* parent)
    : QWidget(parent), analysis_(new PositionAnalysis(program, this)) {
    setObjectName(QStringLiteral("AnalysisPanel"));
    auto* title = new QLabel(tr("分析（紅方角度，以兵為單位）"), this);
    CloseButton = new QToolButton(this);
    CloseButton->setObjectName(QStringLiteral("CloseAnalysisButton"));
    CloseButton->setText(QStringLiteral("×"));
    CloseButton->setToolTip(tr("關閉分析"));
    EvaluationLabel = new QLabel(this);
    EvaluationLabel->setObjectName(QStringLiteral("EvaluationLabel"));
    DepthLabel = new QLabel(this);
    DepthLabel->setObjectName(QStringLiteral("DepthLabel"));
    LinesList = new QListWidget(this);
    LinesList->setObjectName(QStringLiteral("AnalysisLinesList"));
    LinesList->setWordWrap(true);
    LinesList->setSelectionMode(QAbstractItemView::NoSelection);

    auto* top = new QHBoxLayout;
    top->addWidget(title, 1);
    top->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(top);
    layout->addWidget(EvaluationLabel);
    layout->addWidget(DepthLabel);
    layout->addWidget(LinesList, 1);

    // Stop runs before closed, so the engine is halted whatever the receiver does with the panel.
    // The empty reason tells receivers the player closed it.
    connect(CloseButton, &QToolButton::clicked, this, [this] {
        Stop();
        emit closed({});
    });
    connect(analysis_, &PositionAnalysis::updated, this, &AnalysisPanel::ShowLines);
    connect(analysis_, &PositionAnalysis::failed, this, [this](const QString& why) {
        // This is cleared so that a later Analyze of the same position starts the engine again
        // instead of being skipped.
        analysed_ = false;
        EvaluationLabel->setText(why);
        emit closed(why);
    });
}

void AnalysisPanel::Analyze(const GamePosition& position) {
    // A repeat request for the position already running is ignored, which keeps the engine's
    // depth. After Stop or a failure, analysed_ is false and the analysis restarts.
    if (analysed_ && analysis_->Running() && analysis_->Position() == position) return;
    analysed_ = true;
    EvaluationLabel->setText(tr("評估：計算中..."));
    DepthLabel->setText(tr("深度：0"));
    LinesList->clear();
    analysis_->Analyze(position);
}

void AnalysisPanel::Stop() {
    analysed_ = false;
    analysis_->Stop();
}

bool AnalysisPanel::Running() const {
    return analysis_->Running();
}

void AnalysisPanel::ShowLines() {
    const AnalysisLines& lines = analysis_->Lines();
    const GamePosition& position = analysis_->Position();
    // No lines at all means the side to move has no legal move.
    if (lines.LineCount() == 0) {
        EvaluationLabel->setText(tr("評估：無棋可走"));
        LinesList->clear();
        return;
    }
    const auto& best = lines.Lines();
    // When the line count is non-zero but no lines are listed yet, the previous display stays.
    if (best.empty()) return;
    // Scores are given for the side to move, so the position's mover is needed to turn them to
    // red's side.
    const RedEvaluation top = ForRed(best.front().score, position.toMove);
    EvaluationLabel->setText(tr("評估：") + RedEvaluationText(top.pawns, top.mateIn));
    DepthLabel->setText(tr("深度：%1").arg(lines.Depth()));
    LinesList->clear();
    for (const AnalysisLine& line : best) {
        const RedEvaluation e = ForRed(line.score, position.toMove);
        std::vector<std::string> moves = PvNotation(position, line.pv);
        // Only the first eight plies are shown; a shorter line is kept whole.
        if (moves.size() > kShownPlies) moves.resize(kShownPlies);
        QStringList texts;
        for (const std::string& m : moves) texts << QString::fromStdString(m);
        // Each entry is the score, two spaces, then the moves separated by single spaces.
        LinesList->addItem(QStringLiteral("%1  %2").arg(RedEvaluationText(e.pawns, e.mateIn),
                                                        texts.join(QLatin1Char(' '))));
    }
}

}  // namespace tolvan
