#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "tests/gui/FormFixture.h"

namespace tolvan::testing {
namespace {

using Display = FormFixture;

TEST_F(Display, StatusGoesToTheLabelAndWholeIntoTheEventLog) {
    TMainForm& form = MakeForm();
    const QString longText =
        QStringLiteral("這是一段很長很長的狀態訊息，超過狀態列的寬度也要完整記錄下來");
    form.ReportStatus(QStringLiteral("等候連線..."));
    form.ReportStatus(longText);
    EXPECT_EQ(ComputerChatLabel(form)->text(), longText);
    EXPECT_EQ(form.EventLog(),
              (QStringList{"[14:05:09] 等候連線...", QStringLiteral("[14:05:09] ") + longText}));
}

TEST_F(Display, ChatEntriesCarryTheExactSeparators) {
    TMainForm& form = MakeForm();
    form.Chat().AddOwnChatEntry(QStringLiteral("炮二平五"));
    form.Chat().AddOpponentChatEntry(QString());
    EXPECT_EQ(form.ChatLog(), (QStringList{"[14:05:09]  本機> 炮二平五", "[14:05:09]  對方> "}));
}

TEST_F(Display, PeerTextIsShownLiterallyNeverAsMarkup) {
    TMainForm& form = MakeForm();
    form.Chat().ShowOpponentBubble(QStringLiteral("<b>hi</b><img src=x>"));
    form.ReportStatus(QStringLiteral("<i>x</i>"));
    EXPECT_EQ(OpponentChatLabel(form)->textFormat(), Qt::PlainText);
    EXPECT_EQ(MyChatLabel(form)->textFormat(), Qt::PlainText);
    EXPECT_EQ(ComputerChatLabel(form)->textFormat(), Qt::PlainText);
    EXPECT_EQ(OpponentChatLabel(form)->text(), QStringLiteral("<b>hi</b><img src=x>"));
}

TEST_F(Display, ASecondTextKeepsTheBubbleUpUntilItsOwnTimeRunsOut) {
    TMainForm& form = MakeForm();
    HideMyChatTimer(form)->setInterval(300);
    form.Chat().ShowMyBubble(QStringLiteral("一"));
    EXPECT_FALSE(Image2(form)->isHidden());
    EXPECT_FALSE(MyChatLabel(form)->isHidden());
    QTest::qWait(200);
    form.Chat().ShowMyBubble(QStringLiteral("二"));
    QTest::qWait(200);  // past the first text's time, within the second's
    EXPECT_FALSE(MyChatLabel(form)->isHidden());
    EXPECT_EQ(MyChatLabel(form)->text(), QStringLiteral("二"));
    QSignalSpy hidden(HideMyChatTimer(form), &QTimer::timeout);
    ASSERT_TRUE(hidden.wait(2000));
    EXPECT_TRUE(MyChatLabel(form)->isHidden());
    EXPECT_TRUE(Image2(form)->isHidden());
    EXPECT_FALSE(HideMyChatTimer(form)->isActive());
}

TEST_F(Display, TheTwoBubblesAreIndependent) {
    TMainForm& form = MakeForm();
    form.Chat().ShowOpponentBubble(QStringLiteral("對方"));
    form.Chat().ShowMyBubble(QStringLiteral("本機"));
    HideMyChatTimer(form)->stop();
    EXPECT_TRUE(HideOppoChatTimer(form)->isActive());
    EXPECT_FALSE(OpponentChatLabel(form)->isHidden());
    EXPECT_FALSE(Image3(form)->isHidden());
}

TEST_F(Display, LampsFollowTheGameFromStartThroughTurnsToTheEnd) {
    TMainForm& form = MakeForm();
    auto lit = [&] {
        return QString("%1%2%3")
            .arg(GrayBulbImage(form)->isHidden() ? '-' : 'G')
            .arg(RedBulbImage(form)->isHidden() ? '-' : 'R')
            .arg(GreenBulbImage(form)->isHidden() ? '-' : 'g');
    };
    EXPECT_EQ(lit(), "G--");
    form.ShowGameStarted(kRedSide);
    EXPECT_EQ(lit(), "-R-");
    EXPECT_FALSE(NewGameButton(form)->isEnabled());
    EXPECT_TRUE(DrawGameButton(form)->isEnabled());
    EXPECT_TRUE(SurrenderButton(form)->isEnabled());
    form.FlipTurnBulbs();
    EXPECT_EQ(lit(), "--g");
    form.FlipTurnBulbs();
    EXPECT_EQ(lit(), "-R-");

    Timer1(form)->start();
    ProgressBar1(form)->setValue(42);
    form.ShowGameOver(true);
    EXPECT_EQ(lit(), "G--");
    EXPECT_TRUE(NewGameButton(form)->isEnabled());
    EXPECT_FALSE(DrawGameButton(form)->isEnabled());
    EXPECT_FALSE(SurrenderButton(form)->isEnabled());
    EXPECT_FALSE(Timer1(form)->isActive());
    EXPECT_EQ(ProgressBar1(form)->value(), 0);
    EXPECT_FALSE(form.MyTurn());

    // A second end with the new-game button disabled leaves the lamps as they were.
    form.ShowGameOver(false);
    EXPECT_EQ(lit(), "G--");
    EXPECT_FALSE(NewGameButton(form)->isEnabled());

    // A game taken up with green to move lights green's lamp at once.
    form.ShowGameStarted(kGreenSide);
    EXPECT_EQ(lit(), "--g");
    form.FlipTurnBulbs();
    EXPECT_EQ(lit(), "-R-");
}

}  // namespace
}  // namespace tolvan::testing
