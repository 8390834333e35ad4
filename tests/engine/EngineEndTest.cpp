// No engine outlives the program: not one that ignores "quit", the end of
// its input and SIGTERM, whether it still serves the program when it quits
// or was let go of just before, and not when the program is killed.
#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <memory>

#include "engine/EngineProcesses.h"
#include "engine/UciEngine.h"
#include "tests/engine/LoopWait.h"
#include "tests/engine/ProcessGone.h"

namespace tolvan {
namespace {

constexpr int kWaitMs = 15000;

// Kills what a failed test left behind.
struct Leftovers {
    ~Leftovers() {
        for (qint64 pid : pids) {
            if (!ProcessGone(pid)) kill(static_cast<pid_t>(pid), SIGKILL);
        }
    }
    std::vector<qint64> pids;
};

// A stubborn engine, started and ready; its process id is kept in `leftovers`.
std::unique_ptr<UciEngine> StubbornEngine(Leftovers& leftovers) {
    qputenv("TOLVAN_FAKE_ENGINE", "stubborn");
    auto engine = std::make_unique<UciEngine>();
    bool ready = false;
    QObject::connect(engine.get(), &UciEngine::Ready, [&ready] { ready = true; });
    engine->Start(QStringLiteral(TOLVAN_FAKE_ENGINE));
    EXPECT_TRUE(WaitTurning([&] { return ready; }, kWaitMs).done);
    qunsetenv("TOLVAN_FAKE_ENGINE");
    leftovers.pids.push_back(engine->ProcessId());
    return engine;
}

TEST(NoEngineOutlivesTheProgram, EnginesThatWillNotEndAreEndedBeforeTheApplicationQuits) {
    Leftovers leftovers;
    std::unique_ptr<UciEngine> serving = StubbornEngine(leftovers);
    std::unique_ptr<UciEngine> letGo = StubbornEngine(leftovers);
    ASSERT_EQ(leftovers.pids.size(), 2u);
    ASSERT_GT(leftovers.pids[0], 0);
    ASSERT_GT(leftovers.pids[1], 0);
    // Handed over to end by itself, after a grace the program does not wait for.
    letGo.reset();

    QElapsedTimer quitting;
    quitting.start();
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    const qint64 quitMs = quitting.elapsed();

    for (qint64 pid : leftovers.pids) EXPECT_TRUE(ProcessGone(pid)) << "engine " << pid;
    EXPECT_EQ(EngineProcesses::Running(), 0);
    const auto bound = EngineProcesses::kQuitWait + EngineProcesses::kTerminateWait;
    EXPECT_LT(quitMs, bound.count() + 1500) << "the end of the engines is bounded";
}

TEST(NoEngineOutlivesTheProgram, AKilledProgramTakesItsEngineWithIt) {
    Leftovers leftovers;
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TOLVAN_FAKE_ENGINE"), QStringLiteral("stubborn"));
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(TOLVAN_ENGINE_HOST), {QStringLiteral(TOLVAN_FAKE_ENGINE)});
    ASSERT_TRUE(WaitTurning([&] { return host.canReadLine(); }, kWaitMs).done);
    const qint64 pid = host.readLine().trimmed().toLongLong();
    ASSERT_GT(pid, 0);
    leftovers.pids.push_back(pid);
    ASSERT_FALSE(ProcessGone(pid));

    host.kill();
    ASSERT_TRUE(host.waitForFinished(kWaitMs));
    EXPECT_TRUE(WaitTurning([pid] { return ProcessGone(pid); }, 5000).done);
}

}  // namespace
}  // namespace tolvan
