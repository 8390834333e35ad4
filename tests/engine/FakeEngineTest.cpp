// The engine layer against a scripted engine that fails on purpose: each
// failure is reported with its reason within a bounded time, and the event
// loop keeps turning all the while.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <optional>

#include "engine/EngineProgram.h"
#include "engine/UciEngine.h"
#include "engine/UciSquare.h"
#include "rules/GamePosition.h"
#include "tests/engine/LoopWait.h"

namespace tolvan {
namespace {

using std::chrono::milliseconds;

// Short enough for a test, long enough for a loaded machine to start python.
constexpr milliseconds kTestGrace{1500};
// The upper bound on each wait, in milliseconds. It is well above kTestGrace, so a hang has time
// to be declared before the test gives up.
constexpr int kWaitMs = 15000;

// One engine run on the script in one mode, and what it said.
class FakeRun {
  public:
    // The mode goes into the environment before Start, so the process started there inherits it.
    // Each FakeRun therefore sets its own mode before starting.
    explicit FakeRun(const char* mode) {
        qputenv("TOLVAN_FAKE_ENGINE", mode);
        // A short grace keeps the hang cases within test time. The stop test below shows that an
        // unanswered Stop becomes Hung once this grace has passed.
        engine.SetGrace(kTestGrace);
        QObject::connect(&engine, &UciEngine::Ready, [this] { ready = true; });
        // Failed may come only once per engine; a second report fails the test here and overwrites
        // the first.
        QObject::connect(&engine, &UciEngine::Failed,
                         [this](EngineFailure reason, const QString& why) {
                             EXPECT_FALSE(failure) << "reported twice";
                             failure = reason;
                             text = why;
                         });
        QObject::connect(&engine, &UciEngine::BestMove,
                         [this](Move move) { bestMoves.push_back(move); });
        QObject::connect(&engine, &UciEngine::InfoReceived, [this](const EngineInfo&) { ++infos; });
        // The script path comes from a build-time macro with the same name as the mode variable.
        engine.Start(QStringLiteral(TOLVAN_FAKE_ENGINE));
    }

    // The position is always the opening with no moves played. The default 50 ms search is short
    // enough that the normal mode answers quickly.
    void GoFromTheOpening(milliseconds time = milliseconds{50}) {
        engine.SetPosition(OpeningPosition(), {});
        engine.Go(SearchLimit::MoveTime(time));
    }

    // Each field below records what one signal delivered, so the tests can check the signals after
    // the loop has run.
    UciEngine engine;
    bool ready = false;
    std::optional<EngineFailure> failure;
    QString text;
    std::vector<Move> bestMoves;
    int infos = 0;
};

// Each mode gets a fresh run and must end in its own failure kind. Both hang and mute are reported
// as Hung, and the four garbage modes all as Garbage.
TEST(FakeEngine, EachMisbehaviourEndsWithItsOwnReasonWhileTheLoopTurns) {
    const struct {
        const char* mode;
        EngineFailure failure;
    } cases[] = {
        {"crash", EngineFailure::Crashed},   {"hang", EngineFailure::Hung},
        {"mute", EngineFailure::Hung},       {"binary", EngineFailure::Garbage},
        {"endless", EngineFailure::Garbage}, {"chatter", EngineFailure::Garbage},
        {"badmove", EngineFailure::Garbage},
    };
    for (const auto& [mode, failure] : cases) {
        SCOPED_TRACE(mode);
        FakeRun run(mode);
        run.GoFromTheOpening();
        // WaitTurning also reports how the 10 ms probe timer fared, which shows whether anything
        // blocked the loop meanwhile.
        const LoopTurns turns = WaitTurning([&] { return run.failure.has_value(); }, kWaitMs);
        ASSERT_TRUE(turns.done);
        EXPECT_EQ(*run.failure, failure);
        // The failure text names the program that failed, here the script.
        EXPECT_TRUE(run.text.contains(QStringLiteral("fake-engine.py"))) << run.text.toStdString();
        EXPECT_TRUE(run.bestMoves.empty());
        // The loop went on: no wait on the engine held it for long.
        EXPECT_GE(turns.ticks, 3);
        EXPECT_LT(turns.longestGapMs, 1000);
    }
}

// The engine layer passes the move on untouched; it becomes a failure only once the caller's rules
// refuse it and the caller calls RejectMove.
TEST(FakeEngine, AnIllegalMoveReachesTheCallerWhoseRulesRefuseItAndEndTheEngine) {
    FakeRun run("illegal");
    run.GoFromTheOpening();
    ASSERT_TRUE(WaitTurning([&] { return !run.bestMoves.empty(); }, kWaitMs).done);
    EXPECT_FALSE(run.failure);
    const Move move = run.bestMoves.front();
    ASSERT_FALSE(IsAcceptableRecordMove(OpeningPosition(), move));
    // The assertion comes right after this call, with no wait, so RejectMove reports Failed before
    // it returns.
    run.engine.RejectMove(move);
    ASSERT_EQ(run.failure, EngineFailure::IllegalMove);
    // The text gives the move both as the engine wrote it and in the board's own notation.
    EXPECT_TRUE(run.text.contains(QStringLiteral("a1a5"))) << run.text.toStdString();
    EXPECT_TRUE(run.text.contains(QStringLiteral("A0-A4"))) << run.text.toStdString();
    EXPECT_TRUE(run.engine.HasFailed());
}

// The second Go comes while the 300 ms search is still running, so the first search is replaced.
TEST(FakeEngine, AReplacedSearchIsStoppedAndOnlyTheLastOneAnswers) {
    FakeRun run("normal");
    run.GoFromTheOpening(milliseconds{300});
    run.GoFromTheOpening(milliseconds{10});
    ASSERT_TRUE(WaitTurning([&] { return !run.bestMoves.empty(); }, kWaitMs).done);
    // Time for a second answer, were one to come.
    WaitTurning([] { return false; }, 500);
    // Exactly one best move and one info reach the caller, so nothing from the replaced search is
    // passed on.
    EXPECT_EQ(run.bestMoves.size(), 1u);
    EXPECT_EQ(run.infos, 1);
    EXPECT_TRUE(run.ready);
    // The name is taken from the engine's id name line during startup.
    EXPECT_EQ(run.engine.Name(), QStringLiteral("Fake Engine 1"));
    EXPECT_FALSE(run.engine.IsSearching());
    EXPECT_FALSE(run.failure);
}

// The engine reads every word after "searchmoves" as a move, so the list
// comes last, in its own notation; an empty list sends no word at all.
TEST(FakeEngine, TheMovesLeftToSearchEndTheGoLine) {
    // The log path is set only while FakeRun starts the process, which inherits it, and is unset
    // at once so that later runs write no log.
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("engine.log"));
    qputenv("TOLVAN_FAKE_LOG", log.toUtf8());
    FakeRun run("normal");
    qunsetenv("TOLVAN_FAKE_LOG");
    // The moves are given in the engine's UCI text and read into board moves.
    const Move moves[] = {*UciMoveFromText("h3e3"), *UciMoveFromText("b1c3")};
    run.engine.SetPosition(OpeningPosition(), {});
    // The second Go has no move list, and the log shows that none is carried over to it.
    run.engine.Go(SearchLimit::MoveTime(milliseconds{10}), moves);
    ASSERT_TRUE(WaitTurning([&] { return run.bestMoves.size() == 1; }, kWaitMs).done);
    run.engine.Go(SearchLimit::Depth(3));
    ASSERT_TRUE(WaitTurning([&] { return run.bestMoves.size() == 2; }, kWaitMs).done);
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QList<QByteArray> goes;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith("go")) goes << line;
    // The words after searchmoves come last on the first line, and the second line has no
    // searchmoves word at all.
    EXPECT_EQ(goes, (QList<QByteArray>{"go movetime 10 searchmoves h3e3 b1c3", "go depth 3"}));
}

TEST(FakeEngine, AStoppedSearchAnswersNothing) {
    FakeRun run("normal");
    // Waiting for Ready first makes Stop land on a running search rather than on startup.
    ASSERT_TRUE(WaitTurning([&] { return run.ready; }, kWaitMs).done);
    run.GoFromTheOpening(milliseconds{200});
    run.engine.Stop();
    // 700 ms is well past the 200 ms search, so a best move sent after Stop would have arrived by
    // now.
    WaitTurning([] { return false; }, 700);
    EXPECT_TRUE(run.bestMoves.empty());
    EXPECT_FALSE(run.engine.IsSearching());
    EXPECT_FALSE(run.failure);
}

// The hang mode never answers. An infinite search is left alone past grace plus 500 ms, and only
// the Stop after it starts the grace deadline.
TEST(FakeEngine, AnEndlessSearchHasNoDeadlineButItsStopHas) {
    FakeRun run("hang");
    ASSERT_TRUE(WaitTurning([&] { return run.ready; }, kWaitMs).done);
    run.engine.SetPosition(OpeningPosition(), {});
    run.engine.Go(SearchLimit::Infinite());
    WaitTurning([] { return false; }, static_cast<int>(kTestGrace.count()) + 500);
    EXPECT_FALSE(run.failure);
    run.engine.Stop();
    ASSERT_TRUE(WaitTurning([&] { return run.failure.has_value(); }, kWaitMs).done);
    EXPECT_EQ(*run.failure, EngineFailure::Hung);
}

// The engine is destroyed at the end of the inner scope, and its process must then end with
// nothing in the test waiting for it.
TEST(FakeEngine, AnEngineLetGoOfEndsWithoutAnyoneWaitingForIt) {
    qint64 pid = 0;
    {
        FakeRun run("normal");
        ASSERT_TRUE(WaitTurning([&] { return run.ready; }, kWaitMs).done);
        pid = run.engine.ProcessId();
        ASSERT_GT(pid, 0);
    }
    // Signal 0 only probes for the process. ESRCH means it no longer exists at all, so an unreaped
    // child would still fail this check.
    const auto gone = [pid] { return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; };
    EXPECT_TRUE(WaitTurning(gone, kWaitMs).done);
}

// Two missing programs are tried, one an absolute path and one a bare name, and FindProgram finds
// neither.
TEST(EngineProgram, AMissingEngineSaysHowToInstallOne) {
    for (const QString& program : {QStringLiteral("/nonexistent/fairy-stockfish"),
                                   QStringLiteral("tolvan-no-such-engine")}) {
        EXPECT_TRUE(UciEngine::FindProgram(program).isEmpty());
        UciEngine engine;
        std::optional<EngineFailure> failure;
        QString text;
        QObject::connect(&engine, &UciEngine::Failed, [&](EngineFailure f, const QString& t) {
            failure = f;
            text = t;
        });
        engine.Start(program);
        // Failed is not emitted inside Start, only later from the event loop.
        EXPECT_FALSE(failure) << "reported from inside Start";
        ASSERT_TRUE(WaitTurning([&] { return failure.has_value(); }, kWaitMs).done);
        EXPECT_EQ(*failure, EngineFailure::NotFound);
        // The text for a missing program gives the install command and names the program.
        EXPECT_TRUE(text.contains(QStringLiteral("sudo apt install fairy-stockfish")));
        EXPECT_TRUE(text.contains(program));
    }
}

// A path that names no program says what is wrong with it, not how to install one.
TEST(EngineProgram, APathThatCannotRunSaysWhy) {
    // The commas, spaces and semicolons in the names check that the path appears unchanged in the
    // failure text.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("engines, v2"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString plain = dir.filePath(QStringLiteral("fairy;plain"));
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    // The owner may read and write the file but not execute it.
    ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    // A FIFO is not a regular file, so it cannot run even though its mode carries execute bits.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0700), 0);
    const struct {
        QString program;
        EngineFailure failure;
        QString words;
    } cases[] = {
        {folder, EngineFailure::IsFolder, QStringLiteral("是一個資料夾")},
        {plain, EngineFailure::NotExecutable, QStringLiteral("沒有執行權限")},
        {fifo, EngineFailure::NotExecutable, QStringLiteral("不是一般檔案")},
        {dir.filePath(QStringLiteral("none")), EngineFailure::NotFound, QStringLiteral("找不到")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program.toStdString());
        // FindProgram, LookUpEngineProgram and the started engine must all agree on each path.
        EXPECT_TRUE(UciEngine::FindProgram(c.program).isEmpty());
        EXPECT_EQ(LookUpEngineProgram(c.program).fault, c.failure);
        UciEngine engine;
        std::optional<EngineFailure> failure;
        QString text;
        QObject::connect(&engine, &UciEngine::Failed, [&](EngineFailure f, const QString& t) {
            failure = f;
            text = t;
        });
        engine.Start(c.program);
        ASSERT_TRUE(WaitTurning([&] { return failure.has_value(); }, kWaitMs).done);
        EXPECT_EQ(*failure, c.failure);
        EXPECT_TRUE(text.contains(c.words)) << text.toStdString();
        EXPECT_TRUE(text.contains(c.program)) << text.toStdString();
        // EngineProgramProblem gives the same text that Failed reported.
        EXPECT_EQ(EngineProgramProblem(c.program), text);
        // Only a missing program gets the install command; for the other faults it would not help.
        if (c.failure != EngineFailure::NotFound) {
            EXPECT_FALSE(text.contains(QLatin1String(kInstallEngineCommand)));
        }
    }
}

// The file has execute permission and passes the path checks, so it fails only when the process is
// started.
TEST(EngineProgram, AFileTheSystemCannotRunFailsToStart) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("not-a-program")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "\x7f"
        "ELF but not really");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    UciEngine engine;
    std::optional<EngineFailure> failure;
    QObject::connect(&engine, &UciEngine::Failed,
                     [&](EngineFailure f, const QString&) { failure = f; });
    engine.Start(file.fileName());
    ASSERT_TRUE(WaitTurning([&] { return failure.has_value(); }, kWaitMs).done);
    EXPECT_EQ(*failure, EngineFailure::FailedToStart);
}

}  // namespace
}  // namespace tolvan
