// The Session over real loopback connections: its paced outbox, its close that
// lets queued lines go first, its version and extension lines, the heartbeat
// with a peer that announced it, listening on a port that is taken, and
// callers over IPv6 and IPv4.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <memory>
#include <vector>

#include "RecordingHandler.h"
#include "net/Session.h"
#include "net/WSocket.h"

namespace tolvan {
namespace {

constexpr int kTimeoutMs = 10000;

// The far end of a session: keeps each read with the time it came.
struct FarEnd {
    struct Read {
        QByteArray bytes;
        qint64 atMs;
    };
    explicit FarEnd(QTcpSocket* s) : socket(s) {
        clock.start();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this] {
            reads.push_back({socket->readAll(), clock.elapsed()});
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this] { closed = true; });
    }
    // The socket outlives this end (its server owns it): its last signals must not reach here.
    ~FarEnd() { QObject::disconnect(socket, nullptr, nullptr, nullptr); }
    QByteArray All() const {
        QByteArray all;
        for (const Read& r : reads) all += r.bytes;
        return all;
    }
    QTcpSocket* socket;
    QElapsedTimer clock;
    std::vector<Read> reads;
    bool closed = false;
};

class SessionTest : public ::testing::Test {
  protected:
    // A session that dialled a test server; returns the server's end.
    void Dial(Session::Options options) {
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        options.port = server.serverPort();
        session = std::make_unique<Session>(options, handler);
        session->Dial(QStringLiteral("127.0.0.1"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, kTimeoutMs));
        far = std::make_unique<FarEnd>(server.nextPendingConnection());
        ASSERT_TRUE(QTest::qWaitFor([&] { return session->IsUp(); }, kTimeoutMs));
    }

    testing::RecordingHandler handler;
    QTcpServer server;
    std::unique_ptr<Session> session;
    std::unique_ptr<FarEnd> far;
};

// However much is asked to go, the outbox holds a bounded number of lines;
// chat makes way for game lines, and the player hears of it once.
TEST_F(SessionTest, AFullOutboxDropsChatFirstAndSaysSoOnce) {
    Session::Options options;
    options.linePace = std::chrono::milliseconds(5);
    Dial(options);
    QSignalSpy dropped(session.get(), &Session::linesDropped);
    for (int i = 0; i < 1000; ++i) session->SendLine("chtflood" + std::to_string(i));
    EXPECT_LE(session->QueuedLines(), Session::kMaxQueuedLines);
    session->SendLine("mov1,10,1,9,1");
    session->SendUtf8Line("chulate");
    EXPECT_LE(session->QueuedLines(), Session::kMaxQueuedLines);
    EXPECT_EQ(dropped.count(), 1);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return far->All().contains("mov1,10,1,9,1\r\n"); }, kTimeoutMs))
        << "the game line made it";
    QTest::qWait(50);
    EXPECT_FALSE(far->All().contains("chulate"));
    EXPECT_TRUE(far->All().contains("chtflood5\r\n"));
}

TEST_F(SessionTest, LinesLeaveInOrderEachInItsOwnWriteAtLeastThePaceApart) {
    Session::Options options;
    options.linePace = std::chrono::milliseconds(120);
    Dial(options);
    session->SendLine("chtone");
    session->SendLine("chttwo");
    session->SendLine("chtthree");
    // Nothing waited: the lines are queued behind the opening two.
    EXPECT_GE(session->QueuedLines(), 3u);
    const QByteArray expected =
        "ver1.0.3\r\nextnewrule,beat,resume,digest,utf8,rep\r\nchtone\r\nchttwo\r\nchtthree\r\n";
    ASSERT_TRUE(QTest::qWaitFor([&] { return far->All().size() >= expected.size(); }, kTimeoutMs));
    EXPECT_EQ(far->All(), expected);
    ASSERT_EQ(far->reads.size(), 5u) << "two lines shared a read";
    for (std::size_t i = 1; i < far->reads.size(); ++i)
        EXPECT_GE(far->reads[i].atMs - far->reads[i - 1].atMs, 100) << "line " << i;
}

TEST_F(SessionTest, CloseLetsTheQueuedLinesGoThenEndsTheStream) {
    Session::Options options;
    options.linePace = std::chrono::milliseconds(20);
    Dial(options);
    session->SendLine("sur");
    session->Close();
    session->SendLine("chtlate");  // too late: the session is closing
    ASSERT_TRUE(QTest::qWaitFor([&] { return far->closed; }, kTimeoutMs));
    EXPECT_EQ(far->All(), "ver1.0.3\r\nextnewrule,beat,resume,digest,utf8,rep\r\nsur\r\n");
    EXPECT_FALSE(session->IsUp());
}

TEST_F(SessionTest, CloseWaitsForTheQueueAtMostTheDrainTime) {
    Session::Options options;
    options.linePace = std::chrono::milliseconds(5000);
    options.closeDrain = std::chrono::milliseconds(100);
    Dial(options);
    session->SendLine("sur");
    session->Close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return far->closed; }, kTimeoutMs));
    EXPECT_EQ(far->All(), "ver1.0.3\r\n") << "only the line whose turn had come";
}

TEST_F(SessionTest, VersionAndExtensionLinesStayInsideTheSession) {
    Dial({});
    QSignalSpy mismatch(session.get(), &Session::versionMismatch);
    far->socket->write("ver1.0.3\r\nextnewrule,later\r\ncht hi\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !handler.calls.empty(); }, kTimeoutMs));
    EXPECT_EQ(handler.calls, std::vector<std::string>{"chat  hi"});
    EXPECT_TRUE(session->Abilities().newGameRule);
    EXPECT_FALSE(session->Abilities().resume) << "only what was named";
    EXPECT_EQ(mismatch.count(), 0);
    far->socket->write("ver1.0.4\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return mismatch.count() == 1; }, kTimeoutMs));
}

// Times short enough for a test: a beat every 100 ms, silence of 600 ms ends it.
Session::Options Beating() {
    Session::Options options;
    options.linePace = std::chrono::milliseconds(10);
    options.times.beatEvery = std::chrono::milliseconds(100);
    options.times.silenceLimit = std::chrono::milliseconds(600);
    return options;
}

int Count(const QByteArray& bytes, const QByteArray& line) {
    return static_cast<int>(bytes.count(line));
}

TEST_F(SessionTest, APeerThatBeatsGetsBeatsAndIsDroppedWhenItFallsSilent) {
    Dial(Beating());
    QSignalSpy silent(session.get(), &Session::peerSilent);
    far->socket->write("ver1.0.3\r\nextnewrule,beat\r\n");
    // Talking keeps it up past the limit; then it says nothing more.
    for (int i = 0; i < 5; ++i) {
        QTest::qWait(200);
        far->socket->write("hbt\r\n");
    }
    EXPECT_TRUE(session->IsUp());
    EXPECT_EQ(silent.count(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return far->closed; }, kTimeoutMs));
    EXPECT_EQ(silent.count(), 1);
    EXPECT_FALSE(session->IsUp());
    EXPECT_GE(Count(far->All(), "hbt\r\n"), 5);
    EXPECT_TRUE(handler.calls.empty()) << "beats are the link's own business";
}

TEST_F(SessionTest, APeerThatDoesNotBeatGetsNoBeatsAndMayStaySilent) {
    Dial(Beating());
    far->socket->write("ver1.0.3\r\nextnewrule\r\n");
    QTest::qWait(1200);
    EXPECT_TRUE(session->IsUp());
    EXPECT_EQ(far->All(), "ver1.0.3\r\nextnewrule,beat,resume,digest,utf8,rep\r\n");
}

TEST_F(SessionTest, ALineForAPeerOfOursCanGoAsUtf8) {
    Session::Options options;
    options.linePace = std::chrono::milliseconds(10);
    Dial(options);
    session->SendUtf8Line("chu😀");
    session->SendLine("cht😀");
    const QByteArray expected = "chu\xF0\x9F\x98\x80\r\ncht?\r\n";
    ASSERT_TRUE(QTest::qWaitFor([&] { return far->All().endsWith(expected); }, kTimeoutMs));
}

// Extension lines count only from a peer that announced their extension.
TEST_F(SessionTest, ExtensionLinesOfAnExtensionThePeerDidNotAnnounceAreDropped) {
    Dial({});
    far->socket->write(
        "ver1.0.3\r\nextnewrule\r\ngid0123456789abcdef\r\nrsm\r\ndif2\r\nchuhi\r\nbye\r\n");
    far->socket->write("cht end\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !handler.calls.empty(); }, kTimeoutMs));
    EXPECT_EQ(handler.calls, std::vector<std::string>{"chat  end"});
    handler.calls.clear();
    far->socket->write("extresume,digest\r\ngid0123456789abcdef\r\ndif2\r\nbye\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return handler.calls.size() == 3; }, kTimeoutMs));
    EXPECT_EQ(handler.calls, (std::vector<std::string>{"game id 0123456789abcdef",
                                                       "boards differ 2", "leaving holding none"}));
}

TEST(SessionListen, APortInUseIsRefusedWithTheReason) {
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::AnyIPv4, 0));
    testing::RecordingHandler handler;
    Session::Options options;
    options.port = holder.serverPort();
    Session session(options, handler);
    QString why;
    EXPECT_FALSE(session.Listen(&why));
    EXPECT_EQ(why, QStringLiteral("無法等候連線：連接埠 %1 已被使用").arg(options.port));
    holder.close();
    EXPECT_TRUE(session.Listen(&why)) << "a second try once the port is free";
}

// Both kinds of caller reach a waiting copy on the one port, each shown by
// its own address.
TEST(SessionListen, TakesCallersOverIpv6AndIpv4) {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHostIPv6, 0)) GTEST_SKIP() << "no IPv6 loopback here";
    probe.close();
    testing::RecordingHandler handler;
    Session::Options options;
    options.port = 0;
    Session session(options, handler);
    QString why;
    ASSERT_TRUE(session.Listen(&why)) << why.toStdString();
    const std::uint16_t port = session.Server().LocalPort();
    for (const auto& [address, shown] : {std::pair{QHostAddress::LocalHostIPv6, "::1"},
                                         std::pair{QHostAddress::LocalHost, "127.0.0.1"}}) {
        QTcpSocket caller;
        caller.connectToHost(QHostAddress(address), port);
        ASSERT_TRUE(QTest::qWaitFor([&] { return session.IsUp(); }, kTimeoutMs)) << shown;
        EXPECT_EQ(session.Client().PeerAddr(), QString::fromLatin1(shown));
        caller.abort();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !session.IsUp(); }, kTimeoutMs)) << shown;
    }
}

}  // namespace
}  // namespace tolvan
