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
    EXPECT_EQ(form.ComputerChatLabel->text(), longText);
    EXPECT_EQ(form.EventLog(),
              (QStringList{"[14:05:09] 等候連線...", QStringLiteral("[14:05:09] ") + longText}));
}

TEST_F(Display, ChatEntriesCarryTheExactSeparators) {
    TMainForm& form = MakeForm();
    form.AddOwnChatEntry(QStringLiteral("炮二平五"));
    form.AddOpponentChatEntry(QString());
    EXPECT_EQ(form.ChatLog(), (QStringList{"[14:05:09]  本機> 炮二平五", "[14:05:09]  對方> "}));
}

TEST_F(Display, PeerTextIsShownLiterallyNeverAsMarkup) {
    TMainForm& form = MakeForm();
    form.ShowOpponentBubble(QStringLiteral("<b>hi</b><img src=x>"));
    form.ReportStatus(QStringLiteral("<i>x</i>"));
    EXPECT_EQ(form.OpponentChatLabel->textFormat(), Qt::PlainText);
    EXPECT_EQ(form.MyChatLabel->textFormat(), Qt::PlainText);
    EXPECT_EQ(form.ComputerChatLabel->textFormat(), Qt::PlainText);
    EXPECT_EQ(form.OpponentChatLabel->text(), QStringLiteral("<b>hi</b><img src=x>"));
}

TEST_F(Display, ASecondTextKeepsTheBubbleUpUntilItsOwnTimeRunsOut) {
    TMainForm& form = MakeForm();
    form.HideMyChatTimer->setInterval(300);
    form.ShowMyBubble(QStringLiteral("一"));
    EXPECT_FALSE(form.Image2->isHidden());
    EXPECT_FALSE(form.MyChatLabel->isHidden());
    QTest::qWait(200);
    form.ShowMyBubble(QStringLiteral("二"));
    QTest::qWait(200);  // past the first text's time, within the second's
    EXPECT_FALSE(form.MyChatLabel->isHidden());
    EXPECT_EQ(form.MyChatLabel->text(), QStringLiteral("二"));
    QSignalSpy hidden(form.HideMyChatTimer, &QTimer::timeout);
    ASSERT_TRUE(hidden.wait(2000));
    EXPECT_TRUE(form.MyChatLabel->isHidden());
    EXPECT_TRUE(form.Image2->isHidden());
    EXPECT_FALSE(form.HideMyChatTimer->isActive());
}

TEST_F(Display, TheTwoBubblesAreIndependent) {
    TMainForm& form = MakeForm();
    form.ShowOpponentBubble(QStringLiteral("對方"));
    form.ShowMyBubble(QStringLiteral("本機"));
    form.HideMyChatTimer->stop();
    EXPECT_TRUE(form.HideOppoChatTimer->isActive());
    EXPECT_FALSE(form.OpponentChatLabel->isHidden());
    EXPECT_FALSE(form.Image3->isHidden());
}

TEST_F(Display, LampsFollowTheGameFromStartThroughTurnsToTheEnd) {
    TMainForm& form = MakeForm();
    auto lit = [&] {
        return QString("%1%2%3")
            .arg(form.GrayBulbImage->isHidden() ? '-' : 'G')
            .arg(form.RedBulbImage->isHidden() ? '-' : 'R')
            .arg(form.GreenBulbImage->isHidden() ? '-' : 'g');
    };
    EXPECT_EQ(lit(), "G--");
    form.ShowGameStarted(kRedSide);
    EXPECT_EQ(lit(), "-R-");
    EXPECT_FALSE(form.NewGameButton->isEnabled());
    EXPECT_TRUE(form.DrawGameButton->isEnabled());
    EXPECT_TRUE(form.SurrenderButton->isEnabled());
    form.FlipTurnBulbs();
    EXPECT_EQ(lit(), "--g");
    form.FlipTurnBulbs();
    EXPECT_EQ(lit(), "-R-");

    form.Timer1->start();
    form.ProgressBar1->setValue(42);
    form.ShowGameOver(true);
    EXPECT_EQ(lit(), "G--");
    EXPECT_TRUE(form.NewGameButton->isEnabled());
    EXPECT_FALSE(form.DrawGameButton->isEnabled());
    EXPECT_FALSE(form.SurrenderButton->isEnabled());
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_EQ(form.ProgressBar1->value(), 0);
    EXPECT_FALSE(form.MyTurn());

    // A second end with the new-game button disabled leaves the lamps as they were.
    form.ShowGameOver(false);
    EXPECT_EQ(lit(), "G--");
    EXPECT_FALSE(form.NewGameButton->isEnabled());

    // A game taken up with green to move lights green's lamp at once.
    form.ShowGameStarted(kGreenSide);
    EXPECT_EQ(lit(), "--g");
    form.FlipTurnBulbs();
    EXPECT_EQ(lit(), "-R-");
}

}  // namespace
}  // namespace tolvan::testing
