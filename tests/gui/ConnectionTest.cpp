// The connection on real sockets over loopback: two windows linked to each
// other, and bare peers that send exactly the bytes a test wants.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <cctype>
#include <string>

#include "main/NewGameForm.h"
#include "net/WSocket.h"
#include "shell/Settings.h"
#include "tests/gui/LinkedForms.h"
#include "tests/gui/RawPeer.h"

namespace tolvan::testing {
namespace {

const QByteArray kOurVersionLine = "ver1.0.3\r\n";
// The version line and, right after it, the one line that names our extensions.
const QByteArray kOurOpening = "ver1.0.3\r\nextnewrule,beat,resume,digest,utf8,rep\r\n";
const QString kConnecting = QStringLiteral("連線中...");
const QString kMismatch = QStringLiteral("軟體版本不協調，請下載最新的版本");

// Log lines as the fixture's fixed clock stamps them.
QString Logged(const QString& text) {
    return QStringLiteral("[09:30:00] ") + text;
}

QString FromPeer(const QString& text) {
    return QStringLiteral("[09:30:00]  對方> ") + text;
}

// A readable test name from a raw parameter text: whatever may not stand in
// a name becomes '_'.
std::string NameOf(const ::testing::TestParamInfo<const char*>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// A loopback port that nobody listens on.
std::uint16_t UnusedPort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
    return probe.serverPort();
}

// A session is up: the connect controls are locked, chat and new game open.
void ExpectInSession(const TMainForm& form) {
    EXPECT_FALSE(RadioButton1(form)->isEnabled());
    EXPECT_FALSE(RadioButton2(form)->isEnabled());
    EXPECT_FALSE(ConnectButton(form)->isEnabled());
    EXPECT_TRUE(DisconnectButton(form)->isEnabled());
    EXPECT_TRUE(SendButton(form)->isEnabled());
    EXPECT_TRUE(ChatComboBox(form)->isEnabled());
    EXPECT_TRUE(NewGameButton(form)->isEnabled());
}

// What every session end and every failed connect leaves: the connect
// controls back, nothing to chat or play with, no game on the lamps.
void ExpectConnectControlsBack(const TMainForm& form) {
    EXPECT_TRUE(RadioButton1(form)->isEnabled());
    EXPECT_TRUE(RadioButton2(form)->isEnabled());
    EXPECT_TRUE(ConnectButton(form)->isEnabled());
    EXPECT_FALSE(DisconnectButton(form)->isEnabled());
    EXPECT_TRUE(DisconnectButton2(form)->isHidden());
    for (const QWidget* control : {static_cast<const QWidget*>(SendButton(form)),
                                   static_cast<const QWidget*>(ChatComboBox(form)),
                                   static_cast<const QWidget*>(NewGameButton(form)),
                                   static_cast<const QWidget*>(DrawGameButton(form)),
                                   static_cast<const QWidget*>(SurrenderButton(form))})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_FALSE(GrayBulbImage(form)->isHidden());
    EXPECT_TRUE(RedBulbImage(form)->isHidden());
    EXPECT_TRUE(GreenBulbImage(form)->isHidden());
}

// Radio buttons are locked for the whole of a session and freed first
// thing when it ends, whatever else the end does.
bool ConnectControlsFree(const TMainForm& form) {
    return RadioButton1(form)->isEnabled();
}

class Connection : public LinkedForms {
  protected:
    // `a` waits and takes `peer` as its caller.
    void AcceptRawPeer(RawPeer& peer) {
        const std::uint16_t port = StartWaiting();
        ASSERT_NE(port, 0);
        peer.ConnectTo(port);
        ASSERT_TRUE(WaitUntil([&] { return peer.IsConnected() && a->table().Linked(); }));
    }

    // The peer starts a one-minute game as red and moves a soldier, so that
    // it is `a`'s turn with its clock running.
    void PeerOpensGame(RawPeer& peer) {
        peer.Send(kOurVersionLine);
        peer.Send("new10\r\n");
        ASSERT_TRUE(WaitUntil([&] { return SurrenderButton(a)->isEnabled(); }));
        peer.Send("mov1,7,1,6,x\r\n");
        ASSERT_TRUE(WaitUntil([&] { return a->MyTurn(); }));
        ASSERT_TRUE(Timer1(a)->isActive());
    }

    static void Chat(TMainForm& form, const QString& text) {
        ChatComboBox(form)->setEditText(text);
        form.Chat().SendButtonClick();
    }
};

TEST_F(Connection, DiallingByNameLinksTwoWindowsAndEachAcceptsTheOthersVersion) {
    const std::uint16_t port = StartWaiting();
    ASSERT_NE(port, 0);
    b = std::make_unique<TMainForm>(Options(cuesB, port));
    Dial(*b, QStringLiteral("localhost"));
    ASSERT_TRUE(WaitUntil([&] { return a->table().Linked() && b->table().Linked(); }));

    EXPECT_EQ(b->EventLog(),
              (QStringList{Logged(kConnecting), Logged(QStringLiteral("已連線到 localhost"))}));
    EXPECT_EQ(a->EventLog(), (QStringList{Logged(QStringLiteral("等候連線...")),
                                          Logged(QStringLiteral("已和 127.0.0.1 連線"))}));
    EXPECT_EQ(ReadSetting(kSettingsKey, QStringLiteral("IP")), QStringLiteral("localhost"));
    ExpectInSession(*a);
    ExpectInSession(*b);
    EXPECT_FALSE(DisconnectButton2(a)->isHidden());

    // Lines are handled in order, so once each side has the other's chat it
    // has also judged the other's version line.
    Chat(*a, QStringLiteral("hello"));
    Chat(*b, QStringLiteral("hi"));
    ASSERT_TRUE(WaitUntil([&] { return a->ChatLog().size() == 2 && b->ChatLog().size() == 2; }));
    EXPECT_EQ(a->ChatLog().last(), FromPeer(QStringLiteral("hi")));
    EXPECT_EQ(b->ChatLog().last(), FromPeer(QStringLiteral("hello")));
    EXPECT_EQ(a->EventLog().size(), 2);
    EXPECT_EQ(b->EventLog().size(), 2);
    EXPECT_EQ(cuesA.played, (QStringList{"connect", "message"}));
    EXPECT_EQ(cuesB.played, (QStringList{"connect", "message"}));
}

TEST_F(Connection, EachSideOpensWithExactlyItsVersionLine) {
    RawPeer caller;
    AcceptRawPeer(caller);
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
    b = std::make_unique<TMainForm>(Options(cuesB, listener.serverPort()));
    Dial(*b);
    ASSERT_TRUE(WaitUntil([&] { return listener.hasPendingConnections(); }));
    RawPeer callee(listener.nextPendingConnection());

    ASSERT_TRUE(WaitUntil([&] {
        return caller.Received().size() >= kOurOpening.size() &&
               callee.Received().size() >= kOurOpening.size();
    }));
    EXPECT_EQ(caller.Received(), kOurOpening);
    EXPECT_EQ(callee.Received(), kOurOpening);
    EXPECT_EQ(b->EventLog(),
              (QStringList{Logged(kConnecting), Logged(QStringLiteral("已連線到 127.0.0.1"))}));
}

TEST_F(Connection, AThirdCallerGetsExactlyTheBusyLineAndTheSessionGoesOn) {
    Link();
    const QStringList eventsA = a->EventLog();
    RawPeer third;
    third.ConnectTo(a->table().Link().Server().LocalPort());
    ASSERT_TRUE(WaitUntil([&] { return third.PeerClosed(); }));

    EXPECT_EQ(third.Received(), QByteArray("Busy ! Try later...\r\n"));
    EXPECT_EQ(third.Received().size(), 21);
    EXPECT_EQ(a->EventLog(), eventsA);
    EXPECT_TRUE(a->ChatLog().isEmpty());
    EXPECT_EQ(cuesA.played, QStringList{"connect"});

    Chat(*b, QStringLiteral("still there?"));
    ASSERT_TRUE(WaitUntil([&] { return !a->ChatLog().isEmpty(); }));
    EXPECT_EQ(a->ChatLog().last(), FromPeer(QStringLiteral("still there?")));
    EXPECT_TRUE(a->table().Linked());
    EXPECT_TRUE(b->table().Linked());
}

TEST_F(Connection, PeerClosingEndsTheGameAndTheNextCallerIsTaken) {
    Link();
    StartGame(1, 0);
    ASSERT_TRUE(Timer1(a)->isActive());
    Answer(Yes);
    DisconnectButton(b)->click();
    ASSERT_TRUE(WaitUntil([&] { return ConnectControlsFree(*a); }));

    // Both copies of ours keep the game they were playing; the one left
    // behind hears that the other holds it too and will come back.
    const QString held = Logged(QStringLiteral("連線中斷，對局已保留"));
    EXPECT_EQ(a->EventLog().mid(a->EventLog().size() - 2),
              (QStringList{Logged(QStringLiteral("已中斷連線")),
                           Logged(QStringLiteral("對方已離開，對局已保留，對方會回來"))}));
    EXPECT_EQ(cuesA.played.last(), QStringLiteral("disconnect"));
    EXPECT_FALSE(Timer1(a)->isActive());
    EXPECT_FALSE(a->MyTurn());
    EXPECT_EQ(b->EventLog().mid(b->EventLog().size() - 2),
              (QStringList{Logged(QStringLiteral("已中斷連線")), held}));
    EXPECT_EQ(cuesB.played, (QStringList{"connect", "disconnect"})) << "the end told once";
    {
        SCOPED_TRACE("accepting side");
        ExpectConnectControlsBack(*a);
    }
    {
        SCOPED_TRACE("dialling side");
        ExpectConnectControlsBack(*b);
    }

    RawPeer next;
    next.ConnectTo(a->table().Link().Server().LocalPort());
    ASSERT_TRUE(WaitUntil([&] { return next.Received().size() >= kOurOpening.size(); }));
    EXPECT_EQ(next.Received(), kOurOpening);
    EXPECT_TRUE(a->table().Linked());
}

TEST_F(Connection, ALineSentJustBeforeDisconnectingIsStillHandled) {
    Link();
    Chat(*b, QStringLiteral("bye"));
    Answer(Yes);
    DisconnectButton(b)->click();
    ASSERT_TRUE(WaitUntil([&] { return ConnectControlsFree(*a); }));
    EXPECT_EQ(a->ChatLog(), QStringList{FromPeer(QStringLiteral("bye"))});
    EXPECT_EQ(a->EventLog().last(), Logged(QStringLiteral("已中斷連線")));
}

TEST_F(Connection, LeavingWaitModeClosesTheListener) {
    const std::uint16_t port = StartWaiting();
    ASSERT_NE(port, 0);
    RadioButton2(a)->setChecked(true);
    EXPECT_FALSE(IPEdit(a)->isHidden());
    EXPECT_FALSE(ConnectButton(a)->isHidden());

    RawPeer caller;
    caller.ConnectTo(port);
    ASSERT_TRUE(WaitUntil([&] { return caller.Error().has_value() || caller.IsConnected(); }));
    EXPECT_EQ(caller.Error(), QAbstractSocket::ConnectionRefusedError);
    EXPECT_EQ(a->EventLog(), QStringList{Logged(QStringLiteral("等候連線..."))});
}

TEST_F(Connection, EveryLineOfOneReadIsHandledInOrder) {
    RawPeer peer;
    AcceptRawPeer(peer);
    peer.Send(kOurVersionLine + "chtfirst\r\nchtsecond\r\n");
    ASSERT_TRUE(WaitUntil([&] { return a->ChatLog().size() >= 2; }));
    EXPECT_EQ(a->ChatLog(),
              (QStringList{FromPeer(QStringLiteral("first")), FromPeer(QStringLiteral("second"))}));
}

TEST_F(Connection, SessionEndIsHandledInFullWhileThePeerLocksTheChat) {
    RawPeer peer;
    AcceptRawPeer(peer);
    PeerOpensGame(peer);
    peer.Send("egg1\r\n");
    ASSERT_TRUE(WaitUntil([&] { return !SendButton(a)->isEnabled(); }));
    peer.Close();
    ASSERT_TRUE(WaitUntil([&] { return ConnectControlsFree(*a); }));

    EXPECT_EQ(a->EventLog().last(), Logged(QStringLiteral("已中斷連線")));
    EXPECT_EQ(cuesA.played.last(), QStringLiteral("disconnect"));
    EXPECT_FALSE(a->MyTurn());
    EXPECT_FALSE(Timer1(a)->isActive());
    ExpectConnectControlsBack(*a);
}

class VersionMismatch : public Connection, public ::testing::WithParamInterface<const char*> {};

TEST_P(VersionMismatch, KeepsItsStatusClosesAndLogsNoDisconnect) {
    RawPeer peer;
    AcceptRawPeer(peer);
    peer.Send(QByteArray(GetParam()) + "\r\n");
    ASSERT_TRUE(WaitUntil([&] { return ConnectControlsFree(*a) && peer.PeerClosed(); }));

    EXPECT_EQ(a->EventLog(),
              (QStringList{Logged(QStringLiteral("等候連線...")),
                           Logged(QStringLiteral("已和 127.0.0.1 連線")), Logged(kMismatch)}));
    EXPECT_EQ(ComputerChatLabel(a)->text(), kMismatch);
    EXPECT_EQ(cuesA.played, (QStringList{"connect", "disconnect"}));
    ExpectConnectControlsBack(*a);
}

INSTANTIATE_TEST_SUITE_P(Connection, VersionMismatch,
                         ::testing::Values("ver1.0.4", "ver1.0.3 ", "ver"), NameOf);

// Connect failures all read "找不到伺服器": a name that does not resolve (short
// enough for the address box), and a name that does but where nobody listens.
class ConnectFails : public Connection, public ::testing::WithParamInterface<const char*> {};

TEST_P(ConnectFails, ReportsNoServerKeepsTheTypedAddressAndGivesTheControlsBack) {
    const QString address = QString::fromLatin1(GetParam());
    const std::uint16_t port = UnusedPort();
    ASSERT_NE(port, 0);
    b = std::make_unique<TMainForm>(Options(cuesB, port));
    ASSERT_NE(ReadSetting(kSettingsKey, QStringLiteral("IP")), address);
    Dial(*b, address);
    ASSERT_TRUE(WaitUntil([&] { return b->EventLog().size() == 2; }, 15000));

    EXPECT_EQ(b->EventLog(),
              (QStringList{Logged(kConnecting), Logged(QStringLiteral("找不到伺服器"))}));
    EXPECT_EQ(ReadSetting(kSettingsKey, QStringLiteral("IP")), address);
    EXPECT_TRUE(cuesB.played.isEmpty());
    EXPECT_FALSE(b->table().Linked());
    ExpectConnectControlsBack(*b);
}

INSTANTIATE_TEST_SUITE_P(Connection, ConnectFails, ::testing::Values("nohost.invalid", "localhost"),
                         NameOf);

// A disconnect confirmed before the lookup has finished: the lookup of a
// dotted address and that of a name both end there.
class DisconnectWhileLookingUp : public Connection,
                                 public ::testing::WithParamInterface<const char*> {};

TEST_P(DisconnectWhileLookingUp, NoConnectionIsMadeAfterwards) {
    const std::uint16_t port = StartWaiting();
    ASSERT_NE(port, 0);
    b = std::make_unique<TMainForm>(Options(cuesB, port));
    Dial(*b, QString::fromLatin1(GetParam()));
    ASSERT_TRUE(b->table().Link().Client().IsLookingUp());
    Answer(Yes);
    DisconnectButton(b)->click();

    EXPECT_FALSE(WaitUntil(
        [&] {
            return a->table().Linked() || b->table().Linked() ||
                   b->table().Link().Client().state() != WSocket::State::Closed;
        },
        1000));
    EXPECT_EQ(a->EventLog(), QStringList{Logged(QStringLiteral("等候連線..."))});
    EXPECT_EQ(b->EventLog(),
              (QStringList{Logged(kConnecting), Logged(QStringLiteral("已取消連線"))}));
    ExpectConnectControlsBack(*b);
}

INSTANTIATE_TEST_SUITE_P(Connection, DisconnectWhileLookingUp,
                         ::testing::Values("127.0.0.1", "localhost"), NameOf);

// A peer that never sends an LF must not stop the lines that follow.
class OverlongLine : public Connection, public ::testing::WithParamInterface<int> {};

TEST_P(OverlongLine, DoesNotStallTheLink) {
    RawPeer peer;
    AcceptRawPeer(peer);
    peer.Send(kOurVersionLine + QByteArray(GetParam(), 'x'));
    QTest::qWait(50);  // lets the window take in the long run on its own
    peer.Send("\r\nchtafter\r\n");
    ASSERT_TRUE(WaitUntil([&] { return !a->ChatLog().isEmpty(); }));
    EXPECT_EQ(a->ChatLog(), QStringList{FromPeer(QStringLiteral("after"))});
    EXPECT_TRUE(a->table().Linked());
}

INSTANTIATE_TEST_SUITE_P(Connection, OverlongLine, ::testing::Values(1023, 5000),
                         [](const auto& info) { return "Bytes" + std::to_string(info.param); });

// A line with a bad or out-of-range number field is dropped whole; the game
// stands as it was and the link stays open.
class ForgedLine : public Connection, public ::testing::WithParamInterface<const char*> {};

TEST_P(ForgedLine, ChangesNothingAndLaterLinesAreHandled) {
    RawPeer peer;
    AcceptRawPeer(peer);
    PeerOpensGame(peer);
    const QStringList events = a->EventLog();
    const QStringList chat = a->ChatLog();
    const QStringList cues = cuesA.played;
    const Board board = a->Game().board;

    peer.Send(QByteArray(GetParam()) + "\r\n");
    peer.Send("chtstill here\r\n");
    ASSERT_TRUE(WaitUntil([&] { return a->ChatLog().size() > chat.size(); }));

    EXPECT_EQ(a->ChatLog(), chat + QStringList{FromPeer(QStringLiteral("still here"))});
    EXPECT_EQ(a->EventLog(), events);
    EXPECT_EQ(cuesA.played, cues + QStringList{"message"});
    EXPECT_TRUE(a->Game().board == board);
    EXPECT_TRUE(a->MyTurn());
    EXPECT_TRUE(Timer1(a)->isActive());
    EXPECT_EQ(ProgressBar1(a)->maximum(), 60);
    EXPECT_EQ(ProgressBar1(a)->value(), 60);
    EXPECT_TRUE(a->table().Linked());
    EXPECT_FALSE(peer.PeerClosed());
}

INSTANTIATE_TEST_SUITE_P(Connection, ForgedLine,
                         ::testing::Values("movA,1,1,1,x", "mov0,3,5,3,x", "mov1,11,1,1,x", "new9",
                                           "new3", "new90", "new07", "clk999", "clk5x"),
                         NameOf);

}  // namespace
}  // namespace tolvan::testing

namespace tolvan::testing {
namespace {

// A caller that connects and resets at once, leaving the waiting copy a
// connection that is already dead when it is taken.
void ConnectAndReset(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
    const linger reset{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    ::close(fd);
}

TEST_F(Connection, ACallerJustAfterThePeerLeftIsTakenNotTurnedAway) {
    RawPeer first;
    AcceptRawPeer(first);
    ASSERT_TRUE(WaitUntil([&] { return first.Received().startsWith(kOurVersionLine); }));
    QTest::qWait(50);
    first.Close();
    QTest::qWait(100);
    RawPeer next;
    next.ConnectTo(a->table().Link().Server().LocalPort());
    ASSERT_TRUE(WaitUntil([&] { return next.Received().size() >= kOurOpening.size(); }));
    EXPECT_EQ(next.Received(), kOurOpening);
    EXPECT_TRUE(a->table().Linked());
}

TEST_F(Connection, AfterManyCallersThatResetANormalCallerIsServed) {
    const std::uint16_t port = StartWaiting();
    // In batches the listener's backlog can hold; the window takes each batch
    // between them as it would take callers arriving over a few seconds.
    for (int i = 0; i < 200; ++i) {
        ConnectAndReset(port);
        if (i % 20 == 19) QTest::qWait(20);
    }
    RawPeer caller;
    caller.ConnectTo(port);
    // Every dead caller before it is taken and dropped in turn, with no pause.
    ASSERT_TRUE(WaitUntil([&] { return caller.Received().contains(kOurVersionLine); }, 5000));
    EXPECT_FALSE(caller.Received().contains("Busy"));
}

TEST_F(Connection, APortInUseSaysWhyAndWaitingCanBeChosenAgain) {
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::AnyIPv4, 0));
    const std::uint16_t port = holder.serverPort();
    a = std::make_unique<TMainForm>(Options(cuesA, port, {QStringLiteral("/w")}));
    const QString why = QStringLiteral("無法等候連線：連接埠 %1 已被使用").arg(port);
    EXPECT_EQ(ComputerChatLabel(a)->text(), why);
    EXPECT_EQ(a->EventLog(), QStringList{Logged(why)});
    EXPECT_NE(a->table().Link().Server().state(), WSocket::State::Listening);
    EXPECT_FALSE(RadioButton1(a)->isChecked()) << "wait mode is left";
    EXPECT_TRUE(RadioButton2(a)->isChecked());

    holder.close();
    RadioButton1(a)->setChecked(true);
    EXPECT_EQ(a->table().Link().Server().state(), WSocket::State::Listening);
    EXPECT_EQ(ComputerChatLabel(a)->text(), QStringLiteral("等候連線..."));
}

// A real, window-modal question: no test answers it.
class DrawFlood : public FormFixture {};

TEST_F(DrawFlood, OneQuestionAtATimeAndTheLinesAfterAnOfferAreHandledAtOnce) {
    MainFormOptions options = Options({QStringLiteral("/w")});
    options.port = 0;
    TMainForm form(std::move(options));
    RawPeer peer;
    peer.ConnectTo(form.table().Link().Server().LocalPort());
    ASSERT_TRUE(WaitUntil([&] { return form.table().Linked(); }));
    peer.Send("ver1.0.3\r\nnew00\r\n");
    ASSERT_TRUE(WaitUntil([&] { return SurrenderButton(form)->isEnabled(); }));

    QByteArray flood;
    for (int i = 0; i < 3000; ++i) flood += "dw0\r\n";
    peer.Send(flood + "chtstill here\r\n");
    ASSERT_TRUE(WaitUntil(
        [&] { return !form.ChatLog().isEmpty() && form.ChatLog().last().endsWith("still here"); },
        10000));
    EXPECT_EQ(form.findChildren<QMessageBox*>().size(), 1);
    EXPECT_EQ(form.ChatLog().filter(QStringLiteral("你我勢均力敵")).size(), 1);

    // A line right behind an offer does not wait for the answer.
    peer.Send("dw0\r\nver9\r\n");
    ASSERT_TRUE(WaitUntil([&] { return !form.table().Linked(); }));
    EXPECT_EQ(ComputerChatLabel(form)->text(), kMismatch);
}

}  // namespace
}  // namespace tolvan::testing
