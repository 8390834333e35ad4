// What the player sees of the link between two windows of ours beyond the
// plain protocol: a game cut off by the link is held and taken up again when
// the caller dials again, boards that differ keep the game still, a call
// shows that it is under way and gives up on a host that never answers, and
// IPv6 addresses are dialled and shown in brackets.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QButtonGroup>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QTimer>
#include <vector>

#include "main/MoveListPanel.h"
#include "main/NewGameForm.h"
#include "tests/gui/LinkedForms.h"

namespace tolvan::testing {
namespace {

QString Logged(const QString& text) {
    return QStringLiteral("[09:30:00] ") + text;
}

// A listener that never answers a call: its queue of callers not yet taken is
// full, so the system drops further calls without a word, as a host that is
// switched off does.
class DeafListener {
  public:
    DeafListener() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof at;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&at), size);
        ::listen(listener_, 0);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&at), &size);
        port_ = ntohs(at.sin_port);
        for (int i = 0; i < 3; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(fd, reinterpret_cast<sockaddr*>(&at), sizeof at);
            fillers_.push_back(fd);
        }
        QTest::qWait(100);
    }
    ~DeafListener() {
        for (int fd : fillers_) ::close(fd);
        ::close(listener_);
    }
    std::uint16_t Port() const { return port_; }

  private:
    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::vector<int> fillers_;
};

class LinkExtensions : public LinkedForms {
  protected:
    static bool Says(const TMainForm& form, const QString& text) {
        return form.EventLog().contains(Logged(text));
    }
};

TEST_F(LinkExtensions, AGameCutOffIsTakenUpWhenTheCallerDialsAgain) {
    Link();
    StartGame(1, 0);
    Move(*a, *b, {8, 8}, {5, 8});
    Move(*b, *a, {2, 8}, {5, 8});
    const Board aBoard = a->Game().board;
    Answer(Yes);
    DisconnectButton(b)->click();
    const QString held = QStringLiteral("連線中斷，對局已保留");
    const QString peerHolds = QStringLiteral("對方已離開，對局已保留，對方會回來");
    ASSERT_TRUE(WaitUntil([&] { return Says(*a, peerHolds) && Says(*b, held); }));
    for (TMainForm* form : {a.get(), b.get()}) {
        EXPECT_FALSE(SurrenderButton(form)->isEnabled());
        EXPECT_FALSE(GrayBulbImage(form)->isHidden());
        auto* timer = form->findChild<QTimer*>(QStringLiteral("HeldGameTimer"));
        ASSERT_NE(timer, nullptr);
        EXPECT_TRUE(timer->isActive());
        EXPECT_GT(timer->remainingTime(), 9 * 60 * 1000);
    }
    EXPECT_EQ(a->Game().board, aBoard) << "the pieces stay where they were";

    // The waiting copy still waits; the caller dials again.
    clockMs = 90 * 1000;
    Dial(*b);
    const QString resumed = QStringLiteral("對局已恢復");
    ASSERT_TRUE(WaitUntil([&] { return Says(*a, resumed) && Says(*b, resumed); }));
    EXPECT_EQ(a->Game().board, aBoard);
    EXPECT_EQ(b->Game().board, HalfTurned(aBoard));
    EXPECT_TRUE(a->MyTurn());
    EXPECT_FALSE(b->MyTurn());
    EXPECT_TRUE(Timer1(a)->isActive()) << "the mover's clock runs again";
    EXPECT_EQ(a->CurrentMatch().SecondsLeft(), 60);
    EXPECT_FALSE(RedBulbImage(a)->isHidden());
    EXPECT_FALSE(RedBulbImage(b)->isHidden());
    EXPECT_TRUE(SurrenderButton(a)->isEnabled());
    EXPECT_FALSE(NewGameButton(a)->isEnabled());
    EXPECT_FALSE(a->CurrentMatch().Held());

    Move(*a, *b, {8, 10}, {7, 8});
    EXPECT_TRUE(b->MyTurn());
    // The record goes on from the moves held: all three are in both lists.
    for (TMainForm* form : {a.get(), b.get()}) {
        ASSERT_TRUE(WaitUntil([&] {
            return MoveList(form)->Cell(1, 0) == QStringLiteral("馬二進三");
        })) << MoveList(form)->Cell(0, 0).toStdString();
        EXPECT_EQ(MoveList(form)->Cell(0, 0), QStringLiteral("炮二平五"));
        EXPECT_EQ(MoveList(form)->Cell(0, 1), QStringLiteral("砲8平5"));
    }
    EXPECT_FALSE(Says(*a, QStringLiteral("棋盤不一致")));
    EXPECT_FALSE(Says(*b, QStringLiteral("棋盤不一致")));
}

TEST_F(LinkExtensions, BoardsThatDifferKeepBothWindowsStillUntilANewGame) {
    Link();
    StartGame(1, 0);
    a->table().CurrentMatch().PutPiece({{1, 10}, {1, 9}});  // a piece moved on one board only
    PlayMove(*a, {8, 8}, {5, 8});
    const QString differ = QStringLiteral("棋盤不一致");
    ASSERT_TRUE(WaitUntil([&] { return Says(*a, differ) && Says(*b, differ); }));
    for (TMainForm* form : {a.get(), b.get()}) {
        EXPECT_EQ(ComputerChatLabel(form)->text(), differ);
        EXPECT_FALSE(form->MyTurn());
        EXPECT_TRUE(NewGameButton(form)->isEnabled());
        EXPECT_TRUE(SurrenderButton(form)->isEnabled());
        EXPECT_FALSE(DrawGameButton(form)->isEnabled());
        EXPECT_FALSE(GrayBulbImage(form)->isHidden());
        EXPECT_FALSE(Timer1(form)->isActive());
    }
    Answer([](QDialog& dialog) {
        dynamic_cast<TNewGameForm&>(dialog).OKButton->click();
        return dialog.result();
    });
    b->Buttons().NewGameButtonClick();
    ASSERT_TRUE(WaitUntil([&] { return a->Game().mySide == kGreenSide && b->MyTurn(); }));
    EXPECT_FALSE(a->CurrentMatch().Paused());
    EXPECT_FALSE(NewGameButton(b)->isEnabled());
}

TEST_F(LinkExtensions, ACallSaysItIsUnderWayAndGivesUpOnAHostThatNeverAnswers) {
    DeafListener deaf;
    MainFormOptions options = Options(cuesB, deaf.Port());
    options.linkTimes.connectTimeout = std::chrono::milliseconds(700);
    b = std::make_unique<TMainForm>(std::move(options));
    b->ReportStatus(QStringLiteral("找不到伺服器"));  // an earlier attempt's
    Dial(*b);
    EXPECT_EQ(ComputerChatLabel(b)->text(), QStringLiteral("連線中..."));
    EXPECT_FALSE(ConnectButton(b)->isEnabled());
    ASSERT_TRUE(WaitUntil([&] { return ConnectButton(b)->isEnabled(); }, 5000));
    EXPECT_EQ(ComputerChatLabel(b)->text(), QStringLiteral("不能連線"));
    EXPECT_FALSE(b->table().Linked());
    EXPECT_FALSE(DisconnectButton(b)->isEnabled());
}

TEST_F(LinkExtensions, AStalledCallIsCancelledByDisconnect) {
    DeafListener deaf;
    b = std::make_unique<TMainForm>(Options(cuesB, deaf.Port()));
    Dial(*b);
    ASSERT_TRUE(WaitUntil(
        [&] { return b->table().Link().Client().state() == WSocket::State::Connecting; }));
    Answer(Yes);
    DisconnectButton(b)->click();
    EXPECT_EQ(b->EventLog(), (QStringList{Logged(QStringLiteral("連線中...")),
                                          Logged(QStringLiteral("已取消連線"))}));
    EXPECT_TRUE(ConnectButton(b)->isEnabled());
    EXPECT_EQ(b->table().Link().Client().state(), WSocket::State::Closed);
}

// An IPv6 address is dialled with or without its brackets and always shown in them.
class Ipv6Dial : public LinkExtensions, public ::testing::WithParamInterface<const char*> {};

TEST_P(Ipv6Dial, LinksAndBothSidesShowTheAddressInBrackets) {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHostIPv6, 0)) GTEST_SKIP() << "no IPv6 loopback here";
    probe.close();
    const std::uint16_t port = StartWaiting();
    b = std::make_unique<TMainForm>(Options(cuesB, port));
    Dial(*b, QString::fromLatin1(GetParam()));
    ASSERT_TRUE(WaitUntil([&] { return a->table().Linked() && b->table().Linked(); }));
    EXPECT_EQ(a->EventLog().last(), Logged(QStringLiteral("已和 [::1] 連線")));
    EXPECT_EQ(b->EventLog().last(), Logged(QStringLiteral("已連線到 [::1]")));
}

INSTANTIATE_TEST_SUITE_P(LinkExtensions, Ipv6Dial, ::testing::Values("::1", "[::1]"),
                         [](const auto& info) { return info.index == 0 ? "Bare" : "InBrackets"; });

}  // namespace
}  // namespace tolvan::testing
