// The mapper seen from the window's thread, in a network namespace whose only
// way out leads nowhere: every search goes unanswered.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>
#include <chrono>

#include "net/router/PortMapper.h"

namespace tolvan::router {
namespace {

using std::chrono::milliseconds;

MappingTimes Quick() {
    MappingTimes times;
    times.discovery = milliseconds(300);
    times.natPmpWait = milliseconds(300);
    return times;
}

// Lets queued outcomes arrive for a while without waiting for one.
void Spin(milliseconds span) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < span.count()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

TEST(PortMapper, NoRouterIsReportedOnTheOwnersThread) {
    PortMapper mapper(Quick());
    QThread* reportedOn = nullptr;
    QObject::connect(&mapper, &PortMapper::OutcomeReported,
                     [&](const MappingOutcome&) { reportedOn = QThread::currentThread(); });
    QSignalSpy outcomes(&mapper, &PortMapper::OutcomeReported);
    mapper.Start(2003);
    EXPECT_TRUE(outcomes.isEmpty()) << "the search ran inside Start";
    ASSERT_TRUE(outcomes.wait(10000));
    const auto outcome = outcomes.at(0).at(0).value<MappingOutcome>();
    EXPECT_EQ(outcome.kind, MappingOutcome::Kind::NoRouter);
    EXPECT_EQ(outcome.port, 2003);
    EXPECT_EQ(reportedOn, QThread::currentThread());
    EXPECT_TRUE(mapper.ExternalAddress().isEmpty());
    ASSERT_TRUE(mapper.LastOutcome().has_value());
    EXPECT_EQ(mapper.LastOutcome()->kind, MappingOutcome::Kind::NoRouter);
}

TEST(PortMapper, AStopDuringTheSearchDropsItsOutcome) {
    PortMapper mapper(Quick());
    QSignalSpy outcomes(&mapper, &PortMapper::OutcomeReported);
    mapper.Start(2003);
    mapper.Stop();
    Spin(Quick().discovery + Quick().natPmpWait + milliseconds(700));
    EXPECT_TRUE(outcomes.isEmpty());
    EXPECT_FALSE(mapper.IsStarted());
    EXPECT_FALSE(mapper.LastOutcome().has_value());
}

// A second start while the first search runs: only the second one's outcome is told.
TEST(PortMapper, ARestartReportsOnce) {
    PortMapper mapper(Quick());
    QSignalSpy outcomes(&mapper, &PortMapper::OutcomeReported);
    mapper.Start(2003);
    mapper.Start(2004);
    ASSERT_TRUE(outcomes.wait(10000));
    Spin(Quick().discovery + Quick().natPmpWait + milliseconds(700));
    ASSERT_EQ(outcomes.size(), 1);
    EXPECT_EQ(outcomes.at(0).at(0).value<MappingOutcome>().port, 2004);
}

// Quitting in the middle of a long search leaves the search behind instead
// of waiting for it: the bound is far below the search's own length.
TEST(PortMapper, QuittingDoesNotWaitForTheSearch) {
    MappingTimes slow = Quick();
    slow.discovery = milliseconds(8000);
    auto mapper = std::make_unique<PortMapper>(slow);
    mapper->Start(2003);
    QThread::msleep(100);
    QElapsedTimer clock;
    clock.start();
    mapper.reset();
    EXPECT_LT(clock.elapsed(), 4000);
}

}  // namespace
}  // namespace tolvan::router
