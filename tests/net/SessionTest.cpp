// The Session over real loopback connections: its paced outbox, its close that
// lets queued lines go first, its version and extension lines, and listening
// on a port that is taken.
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
        WSocket& cli = session->Client();
        QObject::connect(&cli, &WSocket::dnsLookupDone, [this](int e) { session->LookupDone(e); });
        QObject::connect(&cli, &WSocket::sessionConnected,
                         [this](int e) { session->Connected(e); });
        QObject::connect(&cli, &WSocket::dataAvailable, [this] { session->DataAvailable(); });
        QObject::connect(&cli, &WSocket::sessionClosed, [this] { session->SocketClosed(); });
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
        "ver1.0.3\r\nextnewrule,beat,resume,digest,utf8\r\nchtone\r\nchttwo\r\nchtthree\r\n";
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
    EXPECT_EQ(far->All(), "ver1.0.3\r\nextnewrule,beat,resume,digest,utf8\r\nsur\r\n");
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
    EXPECT_TRUE(session->PeerSpeaks("newrule"));
    EXPECT_FALSE(session->PeerSpeaks("later")) << "unknown names are ignored";
    EXPECT_EQ(mismatch.count(), 0);
    far->socket->write("ver1.0.4\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return mismatch.count() == 1; }, kTimeoutMs));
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

}  // namespace
}  // namespace tolvan
