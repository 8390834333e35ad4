#include "main/StartupSwitches.h"

#include <QTimer>

#include "main/ConnectionPanel.h"
#include "main/review/GameReview.h"

namespace tolvan {

StartupSwitches::StartupSwitches(QStringList arguments, int joinPauseMs,
                                 ConnectionPanel& connection, GameReview& review, QObject* parent)
    : QObject(parent),
      arguments_(std::move(arguments)),
      joinPauseMs_(joinPauseMs),
      connection_(connection),
      review_(review) {
    setObjectName(QStringLiteral("StartupSwitches"));
}

void StartupSwitches::Handle() {
    if (arguments_.isEmpty()) return;
    if (arguments_.front() == QLatin1String("/w")) {
        connection_.ChooseWaitMode();
    } else if (arguments_.front() == QLatin1String("/j")) {
        // The window is shown only once the wait is over and the call is on its way.
        done_ = false;
        // Precise: a coarse timer may end the pause up to 5% early.
        QTimer::singleShot(joinPauseMs_, Qt::PreciseTimer, this, &StartupSwitches::FinishJoin);
    } else if (arguments_.front().endsWith(QLatin1String(".pgn"), Qt::CaseInsensitive)) {
        // Only a record's name: any other word stays ignored, as it always was.
        review_.OpenNamedRecord(arguments_.front());
    }
}

void StartupSwitches::FinishJoin() {
    connection_.Call(arguments_.size() > 1 ? arguments_.at(1) : QString());
    done_ = true;
    emit finished();
}

}  // namespace tolvan
