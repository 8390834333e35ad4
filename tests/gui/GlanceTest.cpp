// What a newcomer reads at a glance on two linked windows: whose turn it is,
// the seconds on the clock, why a move was refused and until when, the
// general in check, and the result over the board.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>

#include "logs/LogForm.h"
#include "main/BoardMarks.h"
#include "main/MoveListPanel.h"
#include "main/review/GameReview.h"
#include "tests/gui/LinkedForms.h"
#include "tests/shell/MapTranslator.h"

namespace tolvan::testing {
namespace {

class Glance : public LinkedForms {};

TEST_F(Glance, TheTurnAndTheClockAreSaidOnBothCopies) {
    Link();
    EXPECT_TRUE(TurnLabel(a)->text().isEmpty()) << "no game, no turn";
    StartGame(1, 0);
    EXPECT_EQ(TurnLabel(a)->text(), QStringLiteral("輪到你走"));
    EXPECT_EQ(TurnLabel(b)->text(), QStringLiteral("等對方走"));
    EXPECT_TRUE(ProgressBar1(a)->isTextVisible());
    EXPECT_EQ(ProgressBar1(a)->text(), QStringLiteral("60 秒"));

    clockMs = 52000;
    a->table().Tick();
    EXPECT_EQ(ProgressBar1(a)->text(), QStringLiteral("8 秒"));
    EXPECT_EQ(ProgressBar1(a)->palette().color(QPalette::Highlight), QColor(0xD0, 0x18, 0x18))
        << "red in the last ten seconds";

    Move(*a, *b, {8, 8}, {5, 8});
    EXPECT_EQ(TurnLabel(a)->text(), QStringLiteral("等對方走"));
    EXPECT_EQ(TurnLabel(b)->text(), QStringLiteral("輪到你走"));
}

TEST_F(Glance, AnUnlimitedGameSaysSoInsteadOfZeroSeconds) {
    Link();
    StartGame(0, 0);
    EXPECT_EQ(ProgressBar1(a)->text(), QStringLiteral("不限時"));
    EXPECT_EQ(ProgressBar1(b)->text(), QStringLiteral("不限時"));
    EXPECT_TRUE(a->EventLog().last().endsWith(QStringLiteral("新局開始，紅子先下。不限時")));
    EXPECT_TRUE(b->EventLog().last().endsWith(QStringLiteral("對方開始了新局，不限時")));
}

TEST_F(Glance, ARefusedMoveSaysWhyUntilTheNextMove) {
    Link();
    StartGame(0, 0);
    PlayMove(*b, {2, 10}, {3, 8});  // b's horse, out of turn
    EXPECT_EQ(ComputerChatLabel(b)->text(), QStringLiteral("走錯了：不是你的回合"));
    PlayMove(*a, {1, 7}, {1, 8});  // a soldier stepping back
    EXPECT_EQ(ComputerChatLabel(a)->text(), QStringLiteral("走錯了：走法不合規則"));
    Move(*a, *b, {8, 8}, {5, 8});
    EXPECT_TRUE(ComputerChatLabel(a)->text().isEmpty());
}

// In another language the reason is the translation, and still goes with the next move.
TEST_F(Glance, ARefusedMoveSaysWhyInThePlayersLanguage) {
    const MapTranslator english({
        {{QStringLiteral("Match"), QStringLiteral("走錯了：走法不合規則")},
         QStringLiteral("Wrong move: against the rules")},
        {{QStringLiteral("Match"), QStringLiteral("對方開始了新局，不限時")},
         QStringLiteral("The opponent started a game, no time limit")},
    });
    Link();
    StartGame(0, 0);
    EXPECT_TRUE(b->EventLog().last().endsWith(
        QStringLiteral("The opponent started a game, no time limit")));
    PlayMove(*a, {1, 7}, {1, 8});  // a soldier stepping back
    EXPECT_EQ(ComputerChatLabel(a)->text(), QStringLiteral("Wrong move: against the rules"));
    EXPECT_TRUE(a->EventLog().last().endsWith(QStringLiteral("Wrong move: against the rules")));
    Move(*a, *b, {8, 8}, {5, 8});
    EXPECT_TRUE(ComputerChatLabel(a)->text().isEmpty());
}

TEST_F(Glance, TheGeneralInCheckIsRingedAndTheResultShowsOverTheBoard) {
    Link();
    StartGame(0, 0);
    // 炮二平五, 砲8平5, then 炮五進四 takes the soldier and checks over green's cannon.
    Move(*a, *b, {8, 8}, {5, 8});
    Move(*b, *a, {2, 8}, {5, 8});
    EXPECT_FALSE(Marks(a)->Check().has_value());
    Move(*a, *b, {5, 8}, {5, 4});
    EXPECT_EQ(Marks(a)->Check(), std::optional<Square>(Square{5, 1}));
    EXPECT_EQ(Marks(b)->Check(), std::optional<Square>(Square{5, 10}));
    Move(*b, *a, {4, 10}, {5, 9});  // an advisor steps in between
    EXPECT_FALSE(Marks(a)->Check().has_value());
    EXPECT_FALSE(Marks(b)->Check().has_value());

    Answer(Yes);
    a->Buttons().SurrenderButtonClick();
    ASSERT_TRUE(WaitUntil([&] { return !b->CurrentMatch().GameRunning(); }));
    EXPECT_TRUE(ResultBanner(a)->isVisible() || !a->isVisible());
    EXPECT_EQ(ResultBanner(a)->text(), QStringLiteral("紅方認輸"));
    EXPECT_EQ(ResultBanner(b)->text(), QStringLiteral("紅方認輸"));
    EXPECT_TRUE(TurnLabel(a)->text().isEmpty());
    StartGame(0, 0);
    EXPECT_TRUE(ResultBanner(a)->isHidden());
    EXPECT_FALSE(Marks(a)->Check().has_value());
}

// Each move reads the same in the bubbles, the list and the chat viewer on
// both screens (red in numerals, green in digits); the chat log and what a
// viewer saves keep the mover's words.
TEST_F(Glance, AMoveReadsAsTheListWritesItOnEveryScreen) {
    Link();
    StartGame(0, 0);
    Move(*a, *b, {8, 8}, {5, 8});  // 炮二平五
    EXPECT_EQ(MyChatLabel(a)->text(), QStringLiteral("炮二平五"));
    EXPECT_EQ(OpponentChatLabel(b)->text(), QStringLiteral("炮二平五"));
    EXPECT_TRUE(b->ChatLog().last().endsWith(QStringLiteral("對方> 炮2平5"))) << "as it came";
    Move(*b, *a, {2, 8}, {5, 8});  // 砲8平5
    EXPECT_EQ(MyChatLabel(b)->text(), QStringLiteral("砲8平5"));
    EXPECT_EQ(OpponentChatLabel(a)->text(), QStringLiteral("砲8平5"));
    EXPECT_TRUE(b->ChatLog().last().endsWith(QStringLiteral("本機> 砲八平五"))) << "as it went";
    EXPECT_EQ(MoveList(b)->Cell(0, 0), QStringLiteral("炮二平五"));
    EXPECT_EQ(MoveList(b)->Cell(0, 1), QStringLiteral("砲8平5"));

    b->Chat().Image9Click();
    auto* viewer = b->findChild<TLogForm*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(viewer, nullptr);
    const QString text = viewer->findChild<QTextEdit*>()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("對方> 炮二平五"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("本機> 砲8平5"))) << text.toStdString();
    EXPECT_TRUE(viewer->Lines().last().endsWith(QStringLiteral("本機> 砲八平五")))
        << "saved as it went";
    Move(*a, *b, {5, 8}, {5, 4});  // 炮五進四, check
    EXPECT_TRUE(viewer->findChild<QTextEdit*>()->toPlainText().endsWith(
        QStringLiteral("對方> 炮五進四，將軍!")));
    EXPECT_EQ(OpponentChatLabel(b)->text(), QStringLiteral("炮五進四，將軍!"));
}

// The list is a Tab stop: taking the focus after a game must not step the
// board back to the first move.
TEST_F(Glance, TheMoveListTakingTheFocusKeepsTheShownPosition) {
    Link();
    StartGame(0, 0);
    Move(*a, *b, {8, 8}, {5, 8});
    Move(*b, *a, {2, 8}, {5, 8});
    Answer(Yes);
    b->Buttons().SurrenderButtonClick();
    ASSERT_TRUE(WaitUntil([&] { return !a->CurrentMatch().GameRunning(); }));
    b->show();
    b->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(b.get()));
    MoveList(b)->Table->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(MoveList(b)->Table->hasFocus());
    EXPECT_EQ(b->Review().ShownPly(), 2);
    EXPECT_EQ(MoveList(b)->Table->currentColumn(), 1) << "the last move is the current cell";
    QTest::keyClick(MoveList(b)->Table, Qt::Key_Left);
    EXPECT_EQ(b->Review().ShownPly(), 1) << "the arrow keys go on from the shown move";
}

TEST_F(Glance, TheDesktopKeysReachTheirCommands) {
    a = std::make_unique<TMainForm>(Options(cuesA, 0));
    EXPECT_EQ(OpenRecord1(a)->shortcut(), QKeySequence(QKeySequence::Open));
    EXPECT_EQ(SaveRecord1(a)->shortcut(), QKeySequence(QKeySequence::Save));
    EXPECT_EQ(CopyRecord1(a)->shortcut(), QKeySequence(QKeySequence::Copy));
    EXPECT_EQ(Exit1(a)->shortcut(), QKeySequence(QKeySequence::Quit));
    EXPECT_EQ(HelpTopics1(a)->shortcut(), QKeySequence(QKeySequence::HelpContents));
    const QMenu* help = a->menuBar()->findChild<QMenu*>(QStringLiteral("Help1"));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->actions().first(), HelpTopics1(a));
    EXPECT_TRUE(help->actions().contains(ICQ1(a))) << "the old item keeps its place";
    EXPECT_EQ(MoveList(a)->Table->focusPolicy(), Qt::StrongFocus) << "a Tab stop";

    // Ctrl+V: a record on the clipboard opens to step through; Alt+arrows step it.
    QApplication::clipboard()->setText(QStringLiteral("[Event \"x\"]\n\n1. h2e2 h9g7 *\n"));
    PasteRecord1(a)->trigger();
    ASSERT_TRUE(a->Review().Reviewing());
    EXPECT_EQ(a->Review().ShownPly(), 2);
    a->show();
    a->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(a.get()));
    QTest::keyClick(a.get(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(a->Review().ShownPly(), 1);
    QTest::keyClick(a.get(), Qt::Key_Home, Qt::AltModifier);
    EXPECT_EQ(a->Review().ShownPly(), 0);

    QApplication::clipboard()->setText(QStringLiteral("not a record ((("));
    Answer([](QDialog&) { return 0; });
    PasteRecord1(a)->trigger();
    EXPECT_EQ(boxesShown, 1) << "a clear error, and the record shown stays";
    EXPECT_TRUE(a->Review().Reviewing());
}

}  // namespace
}  // namespace tolvan::testing
