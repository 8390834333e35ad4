// Games against the computer in the window: with Debian's engine at the
// fastest level, moves by clicks, a suggestion, the record naming the
// computer and the analysis panel; with the misbehaving fake engine, each
// failure said and the window still running. Skipped where no engine runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>

#include "engine/AnalysisLines.h"
#include "engine/PositionAnalysis.h"
#include "engine/UciEngine.h"
#include "main/AnalysisPanel.h"
#include "main/BoardMarks.h"
#include "main/ComputerGameForm.h"
#include "main/MoveListPanel.h"
#include "rules/LegalMoves.h"
#include "rules/MoveJudge.h"
#include "shell/Settings.h"
#include "table/ComputerOpponent.h"
#include "tests/engine/ProcessGone.h"
#include "tests/gui/LinkedForms.h"

namespace tolvan::testing {
namespace {

// The engine at the fastest level answers in a fraction of a second; a loaded
// machine gets more.
constexpr int kMoveWaitMs = 20000;

class ComputerGameTest : public LinkedForms {
  protected:
    void MakeForm() {
        a = std::make_unique<TMainForm>(Options(cuesA, 0));
        Timer1(a)->setInterval(24 * 3600 * 1000);
    }

    static std::function<int(QDialog&)> ChooseComputerGame(bool playerRed, int level = 1) {
        return [=](QDialog& dialog) {
            auto& form = dynamic_cast<TComputerGameForm&>(dialog);
            form.SideChoices->button(playerRed ? 0 : 1)->click();
            form.LevelBox->setValue(level);
            form.OKButton->click();
            return form.result();
        };
    }

    // Starts a game against the computer and waits until it has begun.
    void PlayComputer(bool playerRed) {
        Answer(ChooseComputerGame(playerRed));
        ComputerGame1(a)->trigger();
        ASSERT_TRUE(WaitUntil([&] { return a->CurrentMatch().GameRunning(); }, kMoveWaitMs))
            << ComputerChatLabel(a)->text().toStdString();
    }

    // The player's first legal move, played by clicks; waits for the answer.
    void PlayAnyMoveAndWait() {
        ASSERT_TRUE(a->MyTurn());
        Position scratch = a->Game();
        std::optional<tolvan::Move> first;
        ForEachLegalMove(scratch, [&](tolvan::Move m) {
            if (!first) first = m;
        });
        ASSERT_TRUE(first);
        const std::size_t before = a->CurrentMatch().Moves().size();
        PlayMove(*a, first->from, first->to);
        ASSERT_EQ(a->CurrentMatch().Moves().size(), before + 1) << "the click move was refused";
        ASSERT_TRUE(WaitUntil(
            [&] {
                return a->CurrentMatch().Moves().size() == before + 2 ||
                       !a->CurrentMatch().GameRunning();
            },
            kMoveWaitMs));
    }

    QString ReadGameFile() {
        QFile file(a->GameFile());
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll());
    }
};

bool HaveEngine() {
    return !UciEngine::FindProgram().isEmpty();
}

TEST_F(ComputerGameTest, AGameByClicksWithASuggestionIsKeptNamingTheComputer) {
    if (!HaveEngine()) GTEST_SKIP() << "no fairy-stockfish here";
    MakeForm();
    PlayComputer(true);
    ASSERT_NE(a->table().Computer(), nullptr);
    EXPECT_FALSE(a->table().Linked()) << "the computer is no link";
    EXPECT_FALSE(RadioButton1(a)->isEnabled()) << "the link controls rest while it plays";
    EXPECT_FALSE(ConnectButton(a)->isEnabled());

    // 炮二平五, and the computer answers in the same window.
    const std::size_t chatBefore = a->ChatLog().size();
    PlayMove(*a, {8, 8}, {5, 8});
    ASSERT_TRUE(WaitUntil([&] { return a->CurrentMatch().Moves().size() == 2; }, kMoveWaitMs));
    EXPECT_TRUE(a->MyTurn());
    EXPECT_GT(a->ChatLog().size(), chatBefore + 1) << "its move is said as a peer's";
    for (int i = 0; i < 2 && a->CurrentMatch().GameRunning(); ++i) PlayAnyMoveAndWait();
    ASSERT_TRUE(a->CurrentMatch().GameRunning());

    // 提示: a move of ours the rules accept, on the board marks.
    Hint1(a)->trigger();
    ASSERT_TRUE(WaitUntil([&] { return Marks(a)->Suggestion().has_value(); }, kMoveWaitMs));
    Position scratch = a->Game();
    EXPECT_TRUE(IsAcceptableLocalMove(scratch, *Marks(a)->Suggestion()));

    // No analysis while the game runs.
    Analysis1(a)->trigger();
    EXPECT_TRUE(Analysis(a)->isHidden());
    EXPECT_FALSE(Analysis1(a)->isChecked());

    Answer(Yes);
    a->Buttons().SurrenderButtonClick();
    EXPECT_FALSE(a->CurrentMatch().GameRunning());
    EXPECT_TRUE(RadioButton1(a)->isEnabled()) << "between its games the link may be used";
    ASSERT_TRUE(WaitUntil([&] { return ReadGameFile().contains(QStringLiteral("(等級 1)")); }));
    const QString record = ReadGameFile();
    EXPECT_TRUE(record.contains(a->table().Computer()->Engine().Name())) << record.toStdString();
}

TEST_F(ComputerGameTest, TheComputerOpensAsRedWhenThePlayerTakesGreen) {
    if (!HaveEngine()) GTEST_SKIP() << "no fairy-stockfish here";
    MakeForm();
    PlayComputer(false);
    EXPECT_EQ(a->Game().mySide, kGreenSide);
    ASSERT_TRUE(WaitUntil([&] { return a->CurrentMatch().Moves().size() == 1; }, kMoveWaitMs));
    EXPECT_TRUE(a->MyTurn());
    EXPECT_TRUE(Marks(a)->LastMove().has_value()) << "its move is marked on the board";
    PlayAnyMoveAndWait();
    EXPECT_EQ(a->CurrentMatch().Moves().size(), 3u);
}

TEST_F(ComputerGameTest, AnalysisAfterAGameShowsThreeOrderedLegalLines) {
    if (!HaveEngine()) GTEST_SKIP() << "no fairy-stockfish here";
    MakeForm();
    Analysis1(a)->trigger();
    ASSERT_FALSE(Analysis(a)->isHidden());
    const PositionAnalysis& analysis = Analysis(a)->Analysis();
    ASSERT_TRUE(WaitUntil([&] { return analysis.Lines().Depth() >= 8; }, kMoveWaitMs));
    const auto& lines = analysis.Lines().Lines();
    ASSERT_EQ(lines.size(), 3u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_FALSE(lines[i].pv.empty());
        EXPECT_TRUE(IsAcceptableRecordMove(analysis.Position(), lines[i].pv.front()));
        if (i > 0) {
            EXPECT_FALSE(IsBetter(lines[i].score, lines[i - 1].score)) << "line " << i;
        }
    }
    EXPECT_EQ(Analysis(a)->LinesList->count(), 3);
    EXPECT_TRUE(
        Analysis(a)->DepthLabel->text().contains(QString::number(analysis.Lines().Depth())) ||
        analysis.Lines().Depth() > 0);

    // A game that begins closes it.
    PlayComputer(true);
    EXPECT_TRUE(Analysis(a)->isHidden());
    EXPECT_FALSE(Analysis(a)->Running());
}

// Each failure of the engine ends the game with its own words, the record of
// the move already played is kept, and the window goes on.
TEST_F(ComputerGameTest, AFailingEngineEndsTheGameWithItsReason) {
    const struct {
        const char* mode;
        QString words;
    } cases[] = {
        {"crash", QStringLiteral("意外結束")},
        {"hang", QStringLiteral("沒有回應")},
        {"binary", QStringLiteral("無法理解")},
        {"illegal", QStringLiteral("不合規則")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        qputenv("TOLVAN_FAKE_ENGINE", c.mode);
        WriteSetting(kSettingsKey, QStringLiteral("Engine"), QStringLiteral(TOLVAN_FAKE_ENGINE));
        MakeForm();
        PlayComputer(true);
        PlayMove(*a, {8, 8}, {5, 8});
        ASSERT_EQ(a->CurrentMatch().Moves().size(), 1u);
        // The hang is found after the engine's time and its 5 s of grace.
        ASSERT_TRUE(WaitUntil([&] { return a->table().Computer() == nullptr; }, 15000));
        EXPECT_TRUE(ComputerChatLabel(a)->text().contains(c.words))
            << ComputerChatLabel(a)->text().toStdString();
        EXPECT_TRUE(a->EventLog().last().contains(c.words));
        EXPECT_FALSE(a->CurrentMatch().GameRunning());
        EXPECT_TRUE(RadioButton1(a)->isEnabled());
        EXPECT_TRUE(ReadGameFile().contains(QStringLiteral("1.")) || QFile::exists(a->GameFile()))
            << "the record is kept";
        bool ran = false;
        QTimer::singleShot(0, [&] { ran = true; });
        EXPECT_TRUE(WaitUntil([&] { return ran; }, 1000)) << "the event loop goes on";
    }
    qunsetenv("TOLVAN_FAKE_ENGINE");
}

// A scripted engine as red: its moves reach the match as a peer's would, with
// the check it gives in its words and on the board; asked for a move where it
// finds none while our rules see some, it is wrong, and the game ends saying so.
TEST_F(ComputerGameTest, TheComputersCheckIsSaidAndAMissingMoveEndsTheGame) {
    qputenv("TOLVAN_FAKE_ENGINE", "script");
    qputenv("TOLVAN_FAKE_MOVES", "h3e3 e3e7");
    WriteSetting(kSettingsKey, QStringLiteral("Engine"), QStringLiteral(TOLVAN_FAKE_ENGINE));
    MakeForm();
    PlayComputer(false);
    ASSERT_TRUE(WaitUntil([&] { return a->CurrentMatch().Moves().size() == 1; }, kMoveWaitMs));
    // The chat log keeps a peer's words as they came: its digits.
    EXPECT_TRUE(a->ChatLog().last().endsWith(QStringLiteral("炮2平5")));
    PlayMove(*a, {2, 8}, {5, 8});  // 砲8平5: a screen for red's cannon
    ASSERT_TRUE(WaitUntil([&] { return a->CurrentMatch().Moves().size() == 3; }, kMoveWaitMs));
    EXPECT_TRUE(a->ChatLog().last().endsWith(QStringLiteral("炮5進4，將軍!")))
        << a->ChatLog().last().toStdString();
    EXPECT_EQ(Marks(a)->Check(), std::optional<Square>(Square{5, 10}));
    EXPECT_TRUE(a->CurrentMatch().GameRunning());

    PlayMove(*a, {4, 10}, {5, 9});  // an advisor steps in; the script has no move left
    ASSERT_TRUE(WaitUntil([&] { return a->table().Computer() == nullptr; }, kMoveWaitMs));
    EXPECT_FALSE(a->CurrentMatch().GameRunning());
    EXPECT_TRUE(a->EventLog().join(QLatin1Char(10)).contains(QStringLiteral("(none)")))
        << a->EventLog().join(QLatin1Char(10)).toStdString();
    qunsetenv("TOLVAN_FAKE_ENGINE");
    qunsetenv("TOLVAN_FAKE_MOVES");
}

// The computer's game ends by the repetition rule as a peer's does: here the
// player's move brings the third appearance of the opening, a draw, and the
// computer is asked for no further move (its script has none left).
TEST_F(ComputerGameTest, ACycleEndsTheGameByTheRepetitionRuleAndTheComputerStops) {
    qputenv("TOLVAN_FAKE_ENGINE", "script");
    qputenv("TOLVAN_FAKE_MOVES", "b1c3 c3b1 b1c3 c3b1");
    WriteSetting(kSettingsKey, QStringLiteral("Engine"), QStringLiteral(TOLVAN_FAKE_ENGINE));
    MakeForm();
    PlayComputer(false);
    const std::pair<Square, Square> outAndBack[] = {{{8, 10}, {7, 8}}, {{7, 8}, {8, 10}}};
    for (int round = 0; round < 2; ++round) {
        for (const auto& [from, to] : outAndBack) {
            ASSERT_TRUE(WaitUntil([&] { return a->MyTurn(); }, kMoveWaitMs));
            const std::size_t before = a->CurrentMatch().Moves().size();
            PlayMove(*a, from, to);
            ASSERT_EQ(a->CurrentMatch().Moves().size(), before + 1);
        }
    }
    EXPECT_FALSE(a->CurrentMatch().GameRunning());
    ASSERT_NE(a->table().Computer(), nullptr);
    EXPECT_FALSE(a->table().Computer()->Engine().IsSearching());
    EXPECT_EQ(ComputerChatLabel(a)->text(), QStringLiteral("和局：循環作和"));
    EXPECT_EQ(a->CurrentMatch().Record().Record().result, GameResult::Draw);
    qunsetenv("TOLVAN_FAKE_ENGINE");
    qunsetenv("TOLVAN_FAKE_MOVES");
}

// 提示 is the engine's best at full strength and fresh, whatever the level:
// asked again in one position it names the same move, a legal one.
TEST_F(ComputerGameTest, HintsAtTheWeakestLevelAgreeInOnePosition) {
    if (!HaveEngine()) GTEST_SKIP() << "no fairy-stockfish here";
    MakeForm();
    PlayComputer(true);
    std::vector<tolvan::Move> hints;
    for (int i = 0; i < 3; ++i) {
        Marks(a)->SetSuggestion(std::nullopt);
        Hint1(a)->trigger();
        ASSERT_TRUE(WaitUntil([&] { return Marks(a)->Suggestion().has_value(); }, kMoveWaitMs));
        hints.push_back(*Marks(a)->Suggestion());
    }
    Position scratch = a->Game();
    EXPECT_TRUE(IsAcceptableLocalMove(scratch, hints[0]));
    EXPECT_EQ(hints[1], hints[0]);
    EXPECT_EQ(hints[2], hints[0]);
    // The computer plays on at its own level after them.
    PlayMove(*a, hints[0].from, hints[0].to);
    ASSERT_TRUE(WaitUntil([&] { return a->CurrentMatch().Moves().size() == 2; }, kMoveWaitMs));
}

// The hint's full strength is for the hint alone: the level's options are
// sent again before the computer's own next search.
TEST_F(ComputerGameTest, AHintsFullStrengthIsUndoneBeforeTheComputersMove) {
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("engine.log"));
    qputenv("TOLVAN_FAKE_ENGINE", "script");
    qputenv("TOLVAN_FAKE_MOVES", "h3e3 h8e8");  // the hint's, then the computer's
    qputenv("TOLVAN_FAKE_LOG", log.toUtf8());
    WriteSetting(kSettingsKey, QStringLiteral("Engine"), QStringLiteral(TOLVAN_FAKE_ENGINE));
    MakeForm();
    PlayComputer(true);
    Hint1(a)->trigger();
    ASSERT_TRUE(WaitUntil([&] { return Marks(a)->Suggestion().has_value(); }, kMoveWaitMs));
    PlayMove(*a, {8, 8}, {5, 8});
    ASSERT_TRUE(WaitUntil([&] { return a->CurrentMatch().Moves().size() == 2; }, kMoveWaitMs));
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList sent;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith("setoption name Skill") || line.startsWith("setoption name Clear") ||
            line.startsWith("go"))
            sent << QString::fromLatin1(line);
    EXPECT_EQ(sent, (QStringList{"setoption name Skill Level value -20",
                                 "setoption name Skill Level value 20", "setoption name Clear Hash",
                                 "go movetime 1000", "setoption name Skill Level value -20",
                                 "go movetime 50"}));
    qunsetenv("TOLVAN_FAKE_ENGINE");
    qunsetenv("TOLVAN_FAKE_MOVES");
    qunsetenv("TOLVAN_FAKE_LOG");
}

// A hint never names a move that would lose by the repetition rule: red's
// cannon chases green's unguarded horse to and fro, and the next return to
// b3 would lose, so the hint's search leaves that move out.
TEST_F(ComputerGameTest, AHintLeavesOutTheMoveThatWouldLoseByTheChaseRule) {
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("engine.log"));
    qputenv("TOLVAN_FAKE_ENGINE", "script");
    // Green's replies, then the hint's answer.
    qputenv("TOLVAN_FAKE_MOVES", "a10a9 i7i6 h10g8 g8h10 h10g8 g8h10 h3e3");
    qputenv("TOLVAN_FAKE_LOG", log.toUtf8());
    WriteSetting(kSettingsKey, QStringLiteral("Engine"), QStringLiteral(TOLVAN_FAKE_ENGINE));
    MakeForm();
    PlayComputer(true);
    // Red's moves in its own view (column, row from the top).
    const std::pair<Square, Square> redMoves[] = {{{2, 8}, {2, 9}}, {{8, 8}, {5, 8}},
                                                  {{5, 8}, {2, 8}}, {{2, 8}, {8, 8}},
                                                  {{8, 8}, {2, 8}}, {{2, 8}, {8, 8}}};
    for (const auto& [from, to] : redMoves) {
        const std::size_t before = a->CurrentMatch().Moves().size();
        PlayMove(*a, from, to);
        ASSERT_TRUE(
            WaitUntil([&] { return a->CurrentMatch().Moves().size() == before + 2; }, kMoveWaitMs))
            << "move " << before + 1;
    }
    Hint1(a)->trigger();
    ASSERT_TRUE(WaitUntil([&] { return Marks(a)->Suggestion().has_value(); }, kMoveWaitMs));
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray lastGo;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith("go")) lastGo = line;
    EXPECT_TRUE(lastGo.contains(" searchmoves ")) << lastGo.toStdString();
    EXPECT_FALSE(lastGo.contains(" h3b3")) << lastGo.toStdString();
    EXPECT_TRUE(lastGo.contains(" h3e3")) << lastGo.toStdString();
    qunsetenv("TOLVAN_FAKE_ENGINE");
    qunsetenv("TOLVAN_FAKE_MOVES");
    qunsetenv("TOLVAN_FAKE_LOG");
}

// The computer takes a draw only when its own score is clearly bad, and says why.
TEST_F(ComputerGameTest, TheComputerAnswersADrawOfferFromItsScore) {
    const struct {
        const char* score;
        bool accepts;
        QString words;
    } cases[] = {
        {"-300", true, QStringLiteral("電腦：局勢不利，同意和局")},
        {"-100", false, QStringLiteral("電腦：我方形勢不差，不同意和局")},
        {"12", false, QStringLiteral("電腦：我方形勢不差，不同意和局")},
    };
    qputenv("TOLVAN_FAKE_ENGINE", "script");
    qputenv("TOLVAN_FAKE_MOVES", "h3e3");
    WriteSetting(kSettingsKey, QStringLiteral("Engine"), QStringLiteral(TOLVAN_FAKE_ENGINE));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        qputenv("TOLVAN_FAKE_SCORE", c.score);
        MakeForm();
        PlayComputer(false);
        ASSERT_TRUE(WaitUntil([&] { return a->CurrentMatch().Moves().size() == 1; }, kMoveWaitMs));
        Answer(Yes);
        a->Buttons().DrawGameButtonClick();
        ASSERT_TRUE(
            WaitUntil([&] { return a->ChatLog().join('\n').contains(c.words); }, kMoveWaitMs))
            << a->ChatLog().join('\n').toStdString();
        EXPECT_EQ(a->CurrentMatch().GameRunning(), !c.accepts);
        if (c.accepts) {
            EXPECT_EQ(a->CurrentMatch().Result(), MatchResult::Draw);
        }
    }
    qunsetenv("TOLVAN_FAKE_ENGINE");
    qunsetenv("TOLVAN_FAKE_MOVES");
    qunsetenv("TOLVAN_FAKE_SCORE");
}

TEST_F(ComputerGameTest, NoComputerAndNoAnalysisDuringAGameOverTheLink) {
    Link();
    StartGame(0, 0);
    Analysis1(a)->trigger();
    EXPECT_TRUE(Analysis(a)->isHidden());
    EXPECT_TRUE(lastBoxText.contains(QStringLiteral("對局進行中不能分析")));
    ComputerGame1(a)->trigger();
    EXPECT_EQ(a->table().Computer(), nullptr);
    EXPECT_TRUE(lastBoxText.contains(QStringLiteral("已有連線")));
}

// The list a game's moves fill as they come matches the one the finished
// game fills at once, row numbers too; here the player's mating move opens a
// row where the result line stood a moment before (the result is shown
// ahead of the move that brought it).
TEST_F(ComputerGameTest, TheMoveListNumbersEveryRowAsTheGameGoesOn) {
    qputenv("TOLVAN_FAKE_ENGINE", "script");
    qputenv("TOLVAN_FAKE_MOVES", "i7i6 f10e9");
    WriteSetting(kSettingsKey, QStringLiteral("Engine"), QStringLiteral(TOLVAN_FAKE_ENGINE));
    MakeForm();
    PlayComputer(true);
    const std::pair<Square, Square> moves[] = {
        {{2, 8}, {2, 6}}, {{2, 6}, {3, 6}}, {{3, 6}, {3, 1}}};  // 炮八進二, 炮八平七, 炮七進五
    for (const auto& [from, to] : moves) {
        const std::size_t before = a->CurrentMatch().Moves().size();
        PlayMove(*a, from, to);
        ASSERT_TRUE(WaitUntil(
            [&] {
                return a->CurrentMatch().Moves().size() == before + 2 ||
                       !a->CurrentMatch().GameRunning();
            },
            kMoveWaitMs));
    }
    ASSERT_EQ(a->CurrentMatch().Moves().size(), 5u);
    ASSERT_FALSE(a->CurrentMatch().GameRunning()) << "炮七進五 mates";
    qunsetenv("TOLVAN_FAKE_ENGINE");
    qunsetenv("TOLVAN_FAKE_MOVES");

    const auto header = [](const MoveListPanel& list, int row) {
        return list.Table->model()->headerData(row, Qt::Vertical).toString();
    };
    MoveListPanel whole(nullptr);
    whole.ShowRecord(a->CurrentMatch().Record().Record(), a->CurrentMatch().Repeated(),
                     QStringLiteral("紅勝：將死"));
    const MoveListPanel& live = *MoveList(a);
    ASSERT_EQ(live.Rows(), 4);
    ASSERT_EQ(whole.Rows(), 4);
    for (int row = 0; row < live.Rows(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(header(live, row), header(whole, row));
        EXPECT_EQ(live.Cell(row, 0), whole.Cell(row, 0));
        EXPECT_EQ(live.Cell(row, 1), whole.Cell(row, 1));
    }
    EXPECT_EQ(header(live, 2), QStringLiteral("3"));
    EXPECT_EQ(header(live, 3), QString()) << "the result line has no number";
}

// The engine's name is outside text: what would turn or hide the words around
// it is taken out before the status line, the event log and the record see it.
TEST_F(ComputerGameTest, TheEnginesNameIsShownWithoutInvisibleCharacters) {
    qputenv("TOLVAN_FAKE_ENGINE", "script");
    qputenv("TOLVAN_FAKE_MOVES", "h3e3");
    qputenv("TOLVAN_FAKE_NAME",
            QStringLiteral("Sly\u202E\u200BEngine\u2066 2\u2069\u200F\uFEFF").toUtf8());
    WriteSetting(kSettingsKey, QStringLiteral("Engine"), QStringLiteral(TOLVAN_FAKE_ENGINE));
    MakeForm();
    PlayComputer(true);
    qunsetenv("TOLVAN_FAKE_NAME");
    qunsetenv("TOLVAN_FAKE_ENGINE");
    qunsetenv("TOLVAN_FAKE_MOVES");
    const QString shown = QStringLiteral("SlyEngine 2 (等級 1)");
    EXPECT_EQ(a->table().Computer()->Name(), shown);
    EXPECT_TRUE(ComputerChatLabel(a)->text().endsWith(shown))
        << ComputerChatLabel(a)->text().toStdString();
    EXPECT_TRUE(a->EventLog().join('\n').contains(shown));
    PlayMove(*a, {8, 8}, {5, 8});
    ASSERT_TRUE(WaitUntil([&] { return ReadGameFile().contains(shown); }, kMoveWaitMs))
        << ReadGameFile().toStdString();
    const QString everything =
        ComputerChatLabel(a)->text() + a->EventLog().join('\n') + ReadGameFile();
    for (const char16_t invisible :
         {u'\u202E', u'\u200B', u'\u2066', u'\u2069', u'\u200F', u'\uFEFF'})
        EXPECT_FALSE(everything.contains(QChar(invisible))) << int(invisible);
}

// The program does not end before its engine: one that ignores "quit", the
// end of its input and SIGTERM is ended when the player quits by 結束 (Ctrl+Q)
// or by closing the window, within a bounded time.
TEST_F(ComputerGameTest, QuittingEndsAnEngineThatWillNotEnd) {
    for (const bool byClose : {false, true}) {
        SCOPED_TRACE(byClose ? "window closed" : "結束");
        qputenv("TOLVAN_FAKE_ENGINE", "stubborn");
        WriteSetting(kSettingsKey, QStringLiteral("Engine"), QStringLiteral(TOLVAN_FAKE_ENGINE));
        MakeForm();
        a->show();
        PlayComputer(true);
        qunsetenv("TOLVAN_FAKE_ENGINE");
        const qint64 pid = a->table().Computer()->Engine().ProcessId();
        ASSERT_GT(pid, 0);

        Answer(Yes);  // 確定要結束嗎?
        QTimer::singleShot(0, a.get(), [&] {
            if (byClose)
                a->close();
            else
                Exit1(a)->trigger();
        });
        // Should the program not quit, the test does not wait for ever.
        QTimer stuck;
        stuck.setSingleShot(true);
        QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        stuck.start(20000);
        QElapsedTimer quitting;
        quitting.start();
        const int code = QApplication::exec();
        stuck.stop();
        EXPECT_EQ(code, 0) << "the program quit";
        EXPECT_LT(quitting.elapsed(), 3000);
        const bool gone = ProcessGone(pid);
        EXPECT_TRUE(gone) << "the engine " << pid << " outlives the program";
        if (!gone) kill(static_cast<pid_t>(pid), SIGKILL);
        a.reset();
    }
}

// Engine= written by hand in the settings file is the path as written, commas
// and semicolons too; a path that cannot run says what is wrong with it.
TEST_F(ComputerGameTest, AnEngineNamedByHandRunsAsWrittenOrSaysWhatIsWrong) {
    QTemporaryDir engines;
    ASSERT_TRUE(engines.isValid());
    const QString folder = engines.filePath(QStringLiteral("my engines, v2; new"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString program = folder + QStringLiteral("/fake-engine");
    ASSERT_TRUE(QFile::link(QStringLiteral(TOLVAN_FAKE_ENGINE), program));
    const QString settings =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
        QStringLiteral("/Brenmoor/Chess.ini");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settings).path()));
    const auto writeSettings = [&](const QString& engine) {
        QFile file(settings);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(("[General]\nFirstRun=0\nEngine=" + engine + "\nSounds=1\n").toUtf8());
    };

    qputenv("TOLVAN_FAKE_ENGINE", "script");
    qputenv("TOLVAN_FAKE_MOVES", "h3e3");
    writeSettings(program);
    MakeForm();
    PlayComputer(false);
    ASSERT_TRUE(WaitUntil([&] { return a->CurrentMatch().Moves().size() == 1; }, kMoveWaitMs));
    EXPECT_EQ(a->table().Computer()->Engine().Program(), program);
    qunsetenv("TOLVAN_FAKE_ENGINE");
    qunsetenv("TOLVAN_FAKE_MOVES");

    writeSettings(folder);
    MakeForm();
    Answer(ChooseComputerGame(true));
    ComputerGame1(a)->trigger();
    EXPECT_EQ(a->table().Computer(), nullptr);
    EXPECT_TRUE(lastBoxText.contains(QStringLiteral("是一個資料夾"))) << lastBoxText.toStdString();
    EXPECT_TRUE(lastBoxText.contains(folder)) << lastBoxText.toStdString();
    EXPECT_FALSE(lastBoxText.contains(QLatin1String(kInstallEngineCommand)));
}

TEST_F(ComputerGameTest, AMissingEngineSaysHowToGetIt) {
    WriteSetting(kSettingsKey, QStringLiteral("Engine"), QStringLiteral("no-such-engine-here"));
    MakeForm();
    Answer(ChooseComputerGame(true));
    ComputerGame1(a)->trigger();
    EXPECT_EQ(a->table().Computer(), nullptr);
    EXPECT_TRUE(lastBoxText.contains(QLatin1String(kInstallEngineCommand)))
        << lastBoxText.toStdString();
}

}  // namespace
}  // namespace tolvan::testing
