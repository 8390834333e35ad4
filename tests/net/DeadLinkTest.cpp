// A link that goes silent without closing, as when a cable is pulled: the
// loopback of a network namespace of the test's own is made to drop every
// packet (a routing rule, not a close), and the Session must notice by
// itself: through TCP keep-alive and the unacknowledged-data limit with any
// peer, through the heartbeat with a peer of ours, and a call nobody answers
// must be given up. Run by tests/netns/in-netns, which sets TOLVAN_NETNS;
// elsewhere these tests are skipped, since they change the routing.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <memory>

#include "RecordingHandler.h"
#include "net/Session.h"
#include "net/SocketErrors.h"
#include "net/WSocket.h"

namespace tolvan {
namespace {

bool Ip(const QStringList& args) {
    QProcess ip;
    ip.start(QStringLiteral("ip"), args);
    return ip.waitForFinished(5000) && ip.exitCode() == 0;
}

// Every packet, loopback included, goes to a black hole until Restore: the
// rule that looks up local addresses moves behind a blackhole rule.
bool SilenceTheNetwork() {
    return Ip({"rule", "del", "pref", "0"}) && Ip({"rule", "add", "pref", "100", "lookup", "local"}) &&
           Ip({"rule", "add", "pref", "10", "blackhole"});
}

void RestoreTheNetwork() {
    Ip({"rule", "del", "pref", "10"});
    Ip({"rule", "add", "pref", "0", "lookup", "local"});
    Ip({"rule", "del", "pref", "100"});
}

class DeadLink : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!qEnvironmentVariableIsSet("TOLVAN_NETNS"))
            GTEST_SKIP() << "needs a network namespace of its own (tests/netns/in-netns)";
    }
    void TearDown() override {
        if (silenced_) RestoreTheNetwork();
    }

    // A session dialled to a test server whose end sends `opening`.
    void Link(Session::Options options, const QByteArray& opening) {
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        options.port = server.serverPort();
        session = std::make_unique<Session>(options, handler);
        Wire();
        session->Dial(QStringLiteral("127.0.0.1"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, 5000));
        far.reset(server.nextPendingConnection());
        ASSERT_TRUE(QTest::qWaitFor([&] { return session->IsUp(); }, 5000));
        far->write(opening);
        // Both opening lines have crossed before the network goes.
        ASSERT_TRUE(QTest::qWaitFor([&] { return far->bytesAvailable() > 10; }, 5000));
        QTest::qWait(200);
    }

    void Wire() {
        // The session wires its own sockets; the test only listens in.
        WSocket& cli = session->Client();
        QObject::connect(&cli, &WSocket::sessionConnected, [this](int e) { connectError = e; });
        QObject::connect(&cli, &WSocket::sessionClosed, [this] { closed = true; });
    }

    void Silence() {
        ASSERT_TRUE(SilenceTheNetwork());
        silenced_ = true;
        sinceSilence.start();
    }

    testing::RecordingHandler handler;
    QTcpServer server;
    std::unique_ptr<Session> session;
    std::unique_ptr<QTcpSocket> far;
    QElapsedTimer sinceSilence;
    bool closed = false;
    int connectError = -1;

  private:
    bool silenced_ = false;
};

// TCP's figures scaled down: probes after 1 s idle, every second, 3 s at most
// without an answer. The heartbeat is far off, so TCP alone must notice.
Session::Options KeepAliveOnly() {
    Session::Options options;
    options.linePace = std::chrono::milliseconds(10);
    options.times.keepAlive = {std::chrono::seconds(1), std::chrono::seconds(1), 2,
                               std::chrono::milliseconds(3000)};
    options.times.beatEvery = std::chrono::hours(1);
    options.times.silenceLimit = std::chrono::hours(1);
    return options;
}

TEST_F(DeadLink, AnIdleLinkToAPlainPeerIsGivenUpByKeepAlive) {
    Link(KeepAliveOnly(), "ver1.0.3\r\n");
    Silence();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 15000));
    EXPECT_LT(sinceSilence.elapsed(), 6000);
    EXPECT_FALSE(session->IsUp());
}

TEST_F(DeadLink, ALineSentIntoTheSilenceIsGivenUpAfterTheUnacknowledgedLimit) {
    Link(KeepAliveOnly(), "ver1.0.3\r\n");
    Silence();
    QTest::qWait(500);
    session->SendLine("chtanyone there?");
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 15000));
    EXPECT_LT(sinceSilence.elapsed(), 7000);
}

TEST_F(DeadLink, APeerOfOursIsGivenUpByTheHeartbeatBeforeTcpWould) {
    Session::Options options;
    options.linePace = std::chrono::milliseconds(10);
    options.times.beatEvery = std::chrono::milliseconds(300);
    options.times.silenceLimit = std::chrono::milliseconds(1200);
    Link(options, "ver1.0.3\r\nextbeat\r\n");
    QSignalSpy silent(session.get(), &Session::peerSilent);
    Silence();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 15000));
    EXPECT_EQ(silent.count(), 1);
    EXPECT_LT(sinceSilence.elapsed(), 3000);
}

// An address routed out through the loopback, where nothing takes it: the
// call's packets vanish without an answer, as with a host that is switched off.
TEST_F(DeadLink, ACallNobodyAnswersIsGivenUpAfterTheConnectTimeout) {
    ASSERT_TRUE(Ip({"route", "add", "10.99.0.1/32", "dev", "lo"}));
    Session::Options options;
    options.times.connectTimeout = std::chrono::milliseconds(800);
    session = std::make_unique<Session>(options, handler);
    Wire();
    QElapsedTimer sinceDial;
    sinceDial.start();
    session->Dial(QStringLiteral("10.99.0.1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 10000));
    Ip({"route", "del", "10.99.0.1/32", "dev", "lo"});
    EXPECT_EQ(connectError, socket_error::kTimedOut);
    EXPECT_GE(sinceDial.elapsed(), 700);
    EXPECT_LT(sinceDial.elapsed(), 3000);
    EXPECT_FALSE(session->IsUp());
}

}  // namespace
}  // namespace tolvan
