// Two copies play scripted games over loopback.
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "main/NewGameForm.h"
#include "main/board/BoardView.h"
#include "tests/gui/LinkedForms.h"

namespace tolvan::testing {
namespace {

class Match : public LinkedForms {
  protected:
    static QString LastLine(const QStringList& log) {
        return log.isEmpty() ? QString() : log.last();
    }
};

TEST_F(Match, ShortGameEndsInMateWithTheTextsAndCuesOfBothSides) {
    Link();
    StartGame(0, 0);
    EXPECT_EQ(LastLine(a->EventLog()), QStringLiteral("[09:30:00] 新局開始，紅子先下。不限時"));
    EXPECT_EQ(LastLine(b->EventLog()), QStringLiteral("[09:30:00] 對方開始了新局，不限時"));
    EXPECT_TRUE(a->MyTurn());
    EXPECT_FALSE(b->MyTurn());
    EXPECT_FALSE(Timer1(a)->isActive());

    Move(*a, *b, {2, 8}, {2, 6});
    EXPECT_EQ(LastLine(a->ChatLog()), QStringLiteral("[09:30:00]  本機> 炮八進二"));
    EXPECT_EQ(LastLine(b->ChatLog()), QStringLiteral("[09:30:00]  對方> 炮8進2"));
    EXPECT_TRUE(b->MyTurn());
    EXPECT_FALSE(GreenBulbImage(b)->isHidden());
    EXPECT_TRUE(RedBulbImage(b)->isHidden());
    Move(*b, *a, {1, 7}, {1, 6});
    EXPECT_EQ(LastLine(b->ChatLog()), QStringLiteral("[09:30:00]  本機> 卒九進一"));
    Move(*a, *b, {2, 6}, {3, 6});
    Move(*b, *a, {4, 10}, {5, 9});
    cuesA.played.clear();
    cuesB.played.clear();
    Move(*a, *b, {3, 6}, {3, 1});

    EXPECT_EQ(LastLine(a->ChatLog()),
              QStringLiteral("[09:30:00]  本機> 炮七進五，將軍! 你無棋了!"));
    EXPECT_EQ(LastLine(b->ChatLog()), QStringLiteral("[09:30:00]  對方> 炮7進5，將軍! 你無棋了!"));
    EXPECT_EQ(cuesA.played, (QStringList{"putpiece", "win"}));
    EXPECT_EQ(cuesB.played, (QStringList{"putpiece", "lose"}));
    EXPECT_TRUE(b->GameLost());
    for (TMainForm* form : {a.get(), b.get()}) {
        EXPECT_FALSE(form->MyTurn());
        EXPECT_FALSE(GrayBulbImage(form)->isHidden());
        EXPECT_TRUE(NewGameButton(form)->isEnabled());
        EXPECT_FALSE(SurrenderButton(form)->isEnabled());
    }
    // Both status lines show the result, and both event logs keep it with the
    // words of the bubble; the captured elephant is off both boards.
    for (TMainForm* form : {a.get(), b.get()})
        EXPECT_EQ(ComputerChatLabel(form)->text(), QStringLiteral("紅勝：將死"));
    EXPECT_EQ(LastLine(b->EventLog()), QStringLiteral("[09:30:00] 炮7進5，將軍! 你無棋了!"));
    EXPECT_EQ(LastLine(a->EventLog()), QStringLiteral("[09:30:00] 炮七進五，將軍! 你無棋了!"));
    EXPECT_EQ(b->Game().board(7, 10), '4');
    EXPECT_EQ(ImageAt(*b, {7, 10})->objectName().left(2), QStringLiteral("r_"));
    EXPECT_EQ(a->Game().board(3, 1), '4');
}

TEST_F(Match, HandicapGameShowsTheMissingPiecesOnBothCopiesAndRunsTheClock) {
    Link();
    StartGame(1, 4);
    EXPECT_EQ(LastLine(b->EventLog()),
              QStringLiteral("[09:30:00] 對方開始了新局，每一步限時 60 秒"));
    EXPECT_EQ(a->Game().board(1, 10), kEmpty);
    EXPECT_EQ(a->Game().board(9, 10), kEmpty);
    EXPECT_EQ(b->Game().board(1, 1), kEmpty);
    EXPECT_EQ(b->Game().board(9, 1), kEmpty);
    EXPECT_EQ(b->Game().board(2, 1), '3');
    EXPECT_TRUE(Timer1(a)->isActive());
    EXPECT_EQ(ProgressBar1(a)->maximum(), 60);
    EXPECT_EQ(ProgressBar1(b)->maximum(), 60);

    Move(*a, *b, {8, 8}, {5, 8});
    EXPECT_FALSE(Timer1(a)->isActive());
    EXPECT_EQ(ProgressBar1(a)->value(), 0);
    EXPECT_TRUE(Timer1(b)->isActive());
    EXPECT_EQ(b->CurrentMatch().SecondsLeft(), 60);
    EXPECT_EQ(ProgressBar1(b)->value(), 60);
}

// The dialog opens on 不讓子, and a handicap picked there can be taken back.
TEST_F(Match, AHandicapPickedInTheDialogCanBeTakenBack) {
    Link();
    bool opensWithNone = false;
    Answer([&](QDialog& dialog) {
        auto& form = dynamic_cast<TNewGameForm&>(dialog);
        auto* none = form.findChild<QRadioButton*>(QStringLiteral("NoHandicapItem"));
        if (!none) {
            form.CancelButton->click();
            return form.result();
        }
        opensWithNone =
            none->isChecked() && none->text() == QStringLiteral("不讓子") && form.Handicap() == 0;
        form.HandicapChoices->button(5)->click();  // 讓雙炮
        EXPECT_EQ(form.Handicap(), 6);
        none->click();
        form.OKButton->click();
        return form.result();
    });
    a->Buttons().NewGameButtonClick();
    EXPECT_TRUE(opensWithNone);
    ASSERT_TRUE(a->MyTurn()) << "no 不讓子 to take the handicap back";
    ASSERT_TRUE(WaitUntil([&] { return b->CurrentMatch().GameRunning(); }));
    EXPECT_EQ(a->Game().board(2, 8), '4');  // both of red's cannons stay
    EXPECT_EQ(a->Game().board(8, 8), '4');
    EXPECT_EQ(b->Game().board(2, 3), '4');
}

TEST_F(Match, ClockReportsEveryFifthSecondWarnsForTheLastTenAndLosesOnTime) {
    Link();
    StartGame(1, 0);
    for (int s = 1; s <= 56; ++s) {
        clockMs = s * 1000;
        a->table().Tick();
    }
    ASSERT_TRUE(WaitUntil([&] { return ProgressBar1(b)->value() == 4; }));
    EXPECT_EQ(ProgressBar1(a)->value(), 4);
    EXPECT_EQ(cuesA.played.count(QStringLiteral("clock")), 7);  // 10 down to 4 left
    // A late tick catches up with the real time and still does each second's work.
    clockMs = 60 * 1000 + 400;
    a->table().Tick();
    EXPECT_EQ(cuesA.played.count(QStringLiteral("clock")), 11);  // and 3, 2, 1, 0 left
    EXPECT_EQ(cuesA.played.last(), QStringLiteral("lose"));
    EXPECT_FALSE(Timer1(a)->isActive());
    EXPECT_EQ(LastLine(a->ChatLog()),
              QStringLiteral("[09:30:00]  本機> 哎，時限到了，想不到應怎樣下啊!"));
    ASSERT_TRUE(WaitUntil([&] { return !DrawGameButton(b)->isEnabled(); }));
    EXPECT_EQ(LastLine(b->ChatLog()),
              QStringLiteral("[09:30:00]  對方> 哎，時限到了，想不到應怎樣下啊!"));
    EXPECT_EQ(cuesB.played.last(), QStringLiteral("win"));
    EXPECT_TRUE(NewGameButton(b)->isEnabled());
}

TEST_F(Match, DrawOfferRefusedThenAcceptedEndsTheGameOnBothSides) {
    Link();
    StartGame(0, 0);
    Answer(Yes);  // a: offer a draw
    Answer(No);   // b: refuse it
    a->Buttons().DrawGameButtonClick();
    ASSERT_TRUE(
        WaitUntil([&] { return a->EventLog().last().endsWith(QStringLiteral("對方不同意和局")); }));
    EXPECT_EQ(LastLine(a->ChatLog()),
              QStringLiteral("[09:30:00]  對方> 嘿，我方氣勢如虹，想和局？沒那麼容易！"));
    EXPECT_TRUE(a->MyTurn());
    EXPECT_TRUE(SurrenderButton(b)->isEnabled());

    Answer(Yes);  // a offers again
    Answer(Yes);  // b accepts
    a->Buttons().DrawGameButtonClick();
    ASSERT_TRUE(WaitUntil([&] { return a->EventLog().last().endsWith(QStringLiteral("] 和局")); }));
    EXPECT_EQ(LastLine(b->ChatLog()), QStringLiteral("[09:30:00]  本機> 好，以和為貴！"));
    EXPECT_EQ(cuesA.played.last(), QStringLiteral("win"));
    EXPECT_EQ(cuesB.played.last(), QStringLiteral("win"));
    EXPECT_FALSE(a->MyTurn());
    EXPECT_TRUE(NewGameButton(b)->isEnabled());
}

TEST_F(Match, SurrenderInTheOpponentsTurnEndsTheGameAndDropsNothingElse) {
    Link();
    StartGame(0, 0);
    Answer(Yes);
    b->Buttons().SurrenderButtonClick();
    EXPECT_EQ(cuesB.played.last(), QStringLiteral("lose"));
    ASSERT_TRUE(WaitUntil([&] { return !a->MyTurn(); }));
    EXPECT_EQ(LastLine(a->ChatLog()),
              QStringLiteral("[09:30:00]  對方> 一子錯，滿盤皆落索。我投降!"));
    EXPECT_EQ(cuesA.played.last(), QStringLiteral("win"));
    EXPECT_TRUE(NewGameButton(a)->isEnabled());
}

// The close box asks what 檔案 → 結束 asks, but only while a game would be lost by closing.
TEST_F(Match, ClosingTheWindowAsksWhileAGameRunsAndOnlyThen) {
    Link();
    StartGame(0, 0);
    const int dialogs = boxesShown;  // the new-game dialog
    b->show();
    Answer(No);
    EXPECT_FALSE(b->close());
    EXPECT_EQ(boxesShown, dialogs + 1);
    EXPECT_EQ(lastBoxText, QStringLiteral("確定要結束嗎?"));
    EXPECT_TRUE(b->isVisible());

    Answer(Yes);
    b->Buttons().SurrenderButtonClick();
    ASSERT_TRUE(WaitUntil([&] { return !DrawGameButton(a)->isEnabled(); }));
    const int asked = boxesShown;
    a->show();
    EXPECT_TRUE(a->close());
    EXPECT_EQ(boxesShown, asked) << "no game runs: the window closes without a question";
}

TEST_F(Match, ExitFromTheMenuDuringAGameAsksOnce) {
    Link();
    StartGame(0, 0);
    const int dialogs = boxesShown;  // the new-game dialog
    a->show();
    Answer(Yes);
    a->Exit1Click();
    EXPECT_EQ(boxesShown, dialogs + 1);
    EXPECT_FALSE(a->isVisible());
}

TEST_F(Match, ACancelledDialogStartsNothing) {
    Link();
    Answer([](QDialog& dialog) {
        dynamic_cast<TNewGameForm&>(dialog).CancelButton->click();
        return dialog.result();
    });
    a->Buttons().NewGameButtonClick();
    EXPECT_FALSE(a->MyTurn());
    EXPECT_TRUE(NewGameButton(a)->isEnabled());
    QTest::qWait(50);
    EXPECT_EQ(b->EventLog().size(), 2);  // only its connect statuses
}

TEST_F(Match, PickUpIsDroppedWhenTheTurnEndsWithoutAMove) {
    Link();
    StartGame(0, 0);
    a->Board().r_1Click(ImageAt(*a, {1, 10}));
    ASSERT_TRUE(a->Board().PieceSelected());
    EXPECT_FALSE(SelectRImage(a)->isHidden());
    EXPECT_EQ(SelectRImage(a)->pos(), QPoint(4 - 2, 366 - 3));
    Answer(Yes);
    b->Buttons().SurrenderButtonClick();
    ASSERT_TRUE(WaitUntil([&] { return !a->MyTurn(); }));
    EXPECT_FALSE(a->Board().PieceSelected());
    EXPECT_TRUE(SelectRImage(a)->isHidden());
    a->Board().Image1MouseMove(40 * 1 - 20, 40 * 9 - 18);
    a->Board().Image1Click();
    EXPECT_EQ(a->Game().board(1, 10), '2');  // no move was made
}

TEST_F(Match, RefusedAndOffBoardClicksSayWrongMoveAndKeepTheTurn) {
    Link();
    StartGame(0, 0);
    PlayMove(*a, {1, 10}, {2, 9});  // a chariot does not move diagonally
    EXPECT_EQ(ComputerChatLabel(a)->text(), QStringLiteral("走錯了：走法不合規則"));
    a->Board().r_1Click(ImageAt(*a, {9, 10}));
    a->Board().Image1MouseMove(365, 200);  // the strip right of column 9
    a->Board().Image1Click();
    EXPECT_EQ(a->EventLog().count(QStringLiteral("[09:30:00] 走錯了：走法不合規則")), 2);
    a->Board().r_1Click(ImageAt(*a, {9, 10}));
    a->Board().Image1MouseMove(300, 407);  // the strip below row 10
    a->Board().Image1Click();
    EXPECT_EQ(a->EventLog().count(QStringLiteral("[09:30:00] 走錯了：走法不合規則")), 3);
    EXPECT_TRUE(a->MyTurn());
    EXPECT_FALSE(a->Board().PieceSelected());
    EXPECT_EQ(a->Game().board(9, 10), '2');

    // Clicking an own piece while holding another drops the held one.
    a->Board().r_1Click(ImageAt(*a, {1, 10}));
    a->Board().r_1Click(ImageAt(*a, {2, 10}));
    EXPECT_FALSE(a->Board().PieceSelected());
}

TEST_F(Match, CrossedNewGamesEndInOneGameWithTheWaitingCopyAsRed) {
    Link();
    Answer(ChooseGame(1, 0));
    Answer(ChooseGame(0, 2));
    a->Buttons().NewGameButtonClick();
    b->Buttons().NewGameButtonClick();  // before b has seen a's "new"
    ASSERT_TRUE(WaitUntil([&] { return b->Game().mySide == kGreenSide; }));
    QTest::qWait(100);
    EXPECT_EQ(a->Game().mySide, kRedSide);
    EXPECT_TRUE(a->MyTurn());
    EXPECT_FALSE(b->MyTurn());
    EXPECT_FALSE(Timer1(b)->isActive());  // b's own clock stopped with a's game
    EXPECT_EQ(b->MoveTimeLimit(), 60);
    EXPECT_EQ(b->Game().board(2, 1), '3');  // a's game: no handicap
    Move(*a, *b, {8, 8}, {5, 8});
    EXPECT_TRUE(b->MyTurn());
}

TEST_F(Match, AForgedOrIllegalOpponentMoveIsRefusedAndTheGameWaits) {
    Link();
    StartGame(0, 0);
    Move(*a, *b, {8, 8}, {5, 8});
    const Board before = a->Game().board;
    // b's view: its chariot may not jump, a horse may not move straight, and
    // nothing stands on (5, 5) to move.
    for (const char* forged : {"mov1,10,1,5,車9進5", "mov2,10,2,8,馬8進2", "mov5,5,5,6,x"}) {
        b->table().Link().SendLine(forged);
    }
    b->table().Link().SendLine("cht還在嗎");
    ASSERT_TRUE(
        WaitUntil([&] { return LastLine(a->ChatLog()).endsWith(QStringLiteral("還在嗎")); }));
    EXPECT_EQ(a->Game().board, before);
    EXPECT_FALSE(a->MyTurn());
    EXPECT_TRUE(a->table().Linked());
    EXPECT_EQ(a->EventLog().filter(QStringLiteral("對方走法不合規則")).size(), 3);
    // The real move still comes through afterwards.
    Move(*b, *a, {2, 8}, {5, 8});
    EXPECT_TRUE(a->MyTurn());
}

// The game is over: a move that crossed the surrender is not played after it,
// and no clock starts for a game that is not there.
TEST_F(Match, AMoveThatCrossedASurrenderIsRefused) {
    Link();
    StartGame(1, 0);
    Move(*a, *b, {8, 8}, {5, 8});
    Answer(Yes);
    a->Buttons().SurrenderButtonClick();  // b's move below was already on its way
    b->table().Link().SendLine("mov1,7,1,6,卒9進1");
    ASSERT_TRUE(WaitUntil(
        [&] { return a->EventLog().last().contains(QStringLiteral("沒有進行中的對局")); }));
    EXPECT_EQ(a->Game().board(9, 5), '-');
    EXPECT_FALSE(a->MyTurn());
    EXPECT_FALSE(Timer1(a)->isActive());
    EXPECT_FALSE(GrayBulbImage(a)->isHidden());
    EXPECT_EQ(a->CurrentMatch().Record().Record().moves.size(), 1u);
}

TEST_F(Match, TakingTheGeneralWinsAtOnceAndTellsThePeer) {
    Link();
    StartGame(0, 0);
    cuesA.played.clear();
    cuesB.played.clear();
    // No honest game reaches a general left to be taken, so the piece is put there directly.
    a->table().CurrentMatch().PutPiece({{5, 10}, {5, 1}});
    ASSERT_TRUE(WaitUntil([&] { return b->GameLost(); }));
    EXPECT_EQ(a->EventLog().mid(a->EventLog().size() - 2),
              (QStringList{"[09:30:00] 恭喜, 你贏了!", "[09:30:00] 紅勝：吃將"}));
    EXPECT_EQ(cuesA.played, (QStringList{"win", "putpiece"}));
    EXPECT_EQ(b->EventLog().mid(b->EventLog().size() - 2),
              (QStringList{"[09:30:00] 你輸了!", "[09:30:00] 紅勝：吃將"}));
    EXPECT_EQ(cuesB.played, (QStringList{"lose"}));
    EXPECT_TRUE(NewGameButton(a)->isEnabled());
    EXPECT_TRUE(a->findChild<QWidget*>(QStringLiteral("gr_a"))->isHidden());
}

}  // namespace
}  // namespace tolvan::testing
