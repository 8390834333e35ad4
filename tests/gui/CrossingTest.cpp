// The window where the match and the link cross: a pasted chat text never
// turns into protocol lines, a choice made while the link goes starts
// nothing, a draw question goes with its game, a disconnect is told once,
// and a held game keeps 新局 waiting until the peer answers or gives up.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "tests/gui/LinkedForms.h"
#include "tests/gui/RawPeer.h"

namespace tolvan::testing {
namespace {

// A waiting window and a bare peer that took a game of its own as red.
class CrossingWithPeer : public LinkedForms {
  protected:
    void SetUp() override {
        LinkedForms::SetUp();
        const std::uint16_t port = StartWaiting();
        peer.ConnectTo(port);
        ASSERT_TRUE(WaitUntil([&] { return a->table().Linked(); }));
        ASSERT_TRUE(WaitUntil([&] { return peer.Received().contains("ext"); }));
    }

    std::size_t LinesSent() const {
        return static_cast<std::size_t>(peer.Received().count("\r\n"));
    }

    RawPeer peer;
};

TEST_F(CrossingWithPeer, APastedTextWithLineBreaksGoesAsOneChatLine) {
    QLineEdit* entry = ChatComboBox(a)->lineEdit();
    QApplication::clipboard()->setText(QStringLiteral("gg so far\nsurely\r\nver nice\x01"));
    entry->paste();
    EXPECT_EQ(entry->text(), QStringLiteral("gg so far surely  ver nice "));
    const std::size_t before = LinesSent();
    // Text set by any other way is made one line as well.
    ChatComboBox(a)->setEditText(QStringLiteral("one\ntwo"));
    EXPECT_EQ(entry->text(), QStringLiteral("one two"));
    SendButton(a)->click();
    ASSERT_TRUE(WaitUntil([&] { return LinesSent() > before; }));
    QTest::qWait(50);
    EXPECT_EQ(LinesSent(), before + 1);
    EXPECT_TRUE(peer.Received().endsWith("chtone two\r\n"));
}

TEST_F(CrossingWithPeer, ADrawQuestionGoesWithItsGameUnanswered) {
    peer.Send("new00\r\n");
    ASSERT_TRUE(WaitUntil([&] { return a->CurrentMatch().GameRunning(); }));
    // The offer and the surrender come in one read: the box is gone before
    // anyone could answer it.
    peer.Send("dw0\r\nsur\r\n");
    ASSERT_TRUE(WaitUntil([&] { return !a->CurrentMatch().GameRunning(); }));
    QTest::qWait(50);
    EXPECT_EQ(boxesShown, 0);
    EXPECT_FALSE(peer.Received().contains("dw1"));
    EXPECT_FALSE(peer.Received().contains("dw2"));

    // The next game's offer is asked anew.
    Answer(No);
    peer.Send("new00\r\n");
    ASSERT_TRUE(WaitUntil([&] { return a->CurrentMatch().GameRunning(); }));
    peer.Send("dw0\r\n");
    ASSERT_TRUE(WaitUntil([&] { return peer.Received().contains("dw2\r\n"); }));
    EXPECT_EQ(boxesShown, 1);
}

TEST_F(CrossingWithPeer, AMoveAfterTheEndIsRefusedAndNothingRuns) {
    peer.Send("new10\r\n");
    ASSERT_TRUE(WaitUntil([&] { return a->CurrentMatch().GameRunning(); }));
    peer.Send("sur\r\nmov8,8,5,8,炮二平五\r\n" + QByteArray("sur\r\ntim\r\nwin\r\n").repeated(20));
    ASSERT_TRUE(WaitUntil(
        [&] { return a->EventLog().last().contains(QStringLiteral("沒有進行中的對局")); }));
    QTest::qWait(50);
    EXPECT_FALSE(Timer1(a)->isActive());
    EXPECT_TRUE(a->CurrentMatch().Moves().empty());
    EXPECT_EQ(a->ChatLog().filter(QStringLiteral("我投降")).size(), 1);
}

TEST_F(LinkedForms, OkAfterTheLinkWentStartsNoGameAndSaysWhy) {
    Link();
    Answer([&](QDialog& dialog) {
        b.reset();  // the peer goes while the dialog is open
        WaitUntil([&] { return !a->table().Linked(); });
        return ChooseGame(1, 0)(dialog);
    });
    a->Buttons().NewGameButtonClick();
    EXPECT_FALSE(a->CurrentMatch().GameRunning());
    EXPECT_FALSE(Timer1(a)->isActive());
    EXPECT_FALSE(DrawGameButton(a)->isEnabled());
    EXPECT_TRUE(a->EventLog().filter(QStringLiteral("連線已中斷，新局沒有開始")).size() == 1 ||
                a->EventLog().filter(QStringLiteral("沒有連線，不能開始新局")).size() == 1);
}

// Both copies are ours: a game cut by the disconnect button is held on both.
TEST_F(LinkedForms, TheDisconnectButtonSaysOnceThatTheGameIsHeld) {
    const std::uint16_t port = StartWaiting();
    MainFormOptions paced = Options(cuesB, port);
    paced.linePace = std::chrono::milliseconds(100);
    b = std::make_unique<TMainForm>(std::move(paced));
    Dial(*b);
    ASSERT_TRUE(WaitUntil([&] { return a->table().Linked() && b->table().Linked(); }));
    ASSERT_TRUE(WaitUntil([&] { return b->table().Link().QueuedLines() == 0; }));
    StartGame(1, 0);
    // Lines still queued: the close lets them go first, and the game is held
    // at once all the same.
    b->table().Link().SendLine("chtone");
    b->table().Link().SendLine("chttwo");
    Answer(Yes);
    DisconnectButton(b)->click();
    ASSERT_TRUE(WaitUntil([&] { return !a->table().Linked() && !b->table().Linked(); }));
    QTest::qWait(50);
    EXPECT_EQ(ComputerChatLabel(b)->text(), QStringLiteral("連線中斷，對局已保留"));
    EXPECT_EQ(b->EventLog().filter(QStringLiteral("已中斷連線")).size(), 1);
    EXPECT_EQ(b->EventLog().filter(QStringLiteral("對局已保留")).size(), 1);

    // Linked again: 新局 stays off until the two have settled the held game.
    bool newGameSeen = false;
    Dial(*b);
    ASSERT_TRUE(WaitUntil([&] {
        newGameSeen |= NewGameButton(a)->isEnabled() || NewGameButton(b)->isEnabled();
        return a->CurrentMatch().GameRunning() && b->CurrentMatch().GameRunning();
    }));
    EXPECT_FALSE(newGameSeen);
}

// A peer that says it can resume but never says what it holds.
TEST_F(LinkedForms, APeerThatNeverAnswersFreesNewGamesAfterTheWait) {
    Link();
    StartGame(1, 0);
    Answer(Yes);
    DisconnectButton(b)->click();
    ASSERT_TRUE(WaitUntil([&] { return !a->table().Linked(); }));
    ASSERT_TRUE(a->CurrentMatch().Held());
    a->findChild<QTimer*>(QStringLiteral("ResumeWaitTimer"))->setInterval(300);

    RawPeer silent;
    silent.ConnectTo(a->table().Link().Server().LocalPort());
    ASSERT_TRUE(WaitUntil([&] { return a->table().Linked(); }));
    silent.Send("ver1.0.3\r\nextnewrule,beat,resume,digest,utf8\r\n");
    EXPECT_FALSE(NewGameButton(a)->isEnabled());
    ASSERT_TRUE(WaitUntil([&] { return NewGameButton(a)->isEnabled(); }));
    EXPECT_EQ(a->EventLog().filter(QStringLiteral("對方沒有回覆是否恢復對局")).size(), 1);
    EXPECT_TRUE(a->CurrentMatch().Held());
}

}  // namespace
}  // namespace tolvan::testing
