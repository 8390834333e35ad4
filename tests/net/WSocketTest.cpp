// WSocket over real loopback connections on ports the system picks.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "RecordingHandler.h"
#include "net/EncodeLine.h"
#include "net/LineFramer.h"
#include "net/Protocol.h"
#include "net/ReceiveLines.h"
#include "net/SocketErrors.h"
#include "net/WSocket.h"

namespace tolvan {
namespace {

constexpr int kTimeoutMs = 10000;

bool WaitFor(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, kTimeoutMs);
}

// Writes down what one socket reports, and collects what it receives the way
// the main window does: at most one buffer's worth per dataAvailable.
struct Observer {
    explicit Observer(WSocket& s) : socket(s) {
        QObject::connect(&s, &WSocket::dnsLookupDone,
                         [this](int e) { events.push_back("looked up " + std::to_string(e)); });
        QObject::connect(&s, &WSocket::sessionConnected,
                         [this](int e) { events.push_back("connected " + std::to_string(e)); });
        QObject::connect(&s, &WSocket::sessionClosed, [this] {
            events.push_back("closed");
            bytesAtClose = received.size();
        });
        QObject::connect(&s, &WSocket::dataAvailable, [this] {
            char buffer[LineFramer::kMaxHeld];
            qint64 n = socket.Receive(buffer, sizeof buffer);
            if (n > 0) received.append(buffer, n);
        });
    }
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }

    WSocket& socket;
    std::vector<std::string> events;
    QByteArray received;
    qsizetype bytesAtClose = -1;
};

// A listener that, like the main window, takes the first caller into
// `server` and turns away any caller that comes while that session is up.
class WSocketTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(listener.Listen(QHostAddress::LocalHost, 0));
        QObject::connect(&listener, &WSocket::sessionAvailable, [this] {
            if (server.state() == WSocket::State::Connected) {
                listener.AcceptInto(turnedAway);
                turnedAway.SendStr(QByteArray(kBusyLine.data(), kBusyLine.size()));
                turnedAway.Close();
            } else {
                listener.AcceptInto(server);
            }
        });
    }

    void ConnectPair() {
        client.Connect("127.0.0.1", listener.LocalPort());
        ASSERT_TRUE(WaitFor([&] {
            return client.state() == WSocket::State::Connected &&
                   server.state() == WSocket::State::Connected;
        }));
    }

    static quint16 UnusedPort() {
        WSocket probe;
        EXPECT_TRUE(probe.Listen(QHostAddress::LocalHost, 0));
        quint16 port = probe.LocalPort();
        probe.Close();
        return port;
    }

    WSocket listener, server, turnedAway, client;
    Observer serverSide{server}, clientSide{client};
};

QByteArray Payload(int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 26);
    return bytes;
}

TEST_F(WSocketTest, ConnectsAndCarriesDataBothWays) {
    ConnectPair();
    EXPECT_EQ(clientSide.events, (std::vector<std::string>{"connected 0"}));
    EXPECT_TRUE(serverSide.events.empty());  // an accepted socket reports no connect
    EXPECT_EQ(server.PeerAddr(), "127.0.0.1");

    client.SendStr("ver1.0.3\r\n");
    server.SendStr("ver1.0.3\r\n");
    ASSERT_TRUE(WaitFor(
        [&] { return serverSide.received.size() == 10 && clientSide.received.size() == 10; }));
    EXPECT_EQ(serverSide.received, "ver1.0.3\r\n");
    EXPECT_EQ(clientSide.received, "ver1.0.3\r\n");
}

TEST_F(WSocketTest, ARefusedConnectReports10061AndThenCloses) {
    client.Connect("127.0.0.1", UnusedPort());
    ASSERT_TRUE(WaitFor([&] { return clientSide.Count("closed") == 1; }));
    EXPECT_EQ(clientSide.events,
              (std::vector<std::string>{
                  "connected " + std::to_string(socket_error::kConnectionRefused), "closed"}));
    EXPECT_EQ(client.state(), WSocket::State::Closed);
}

TEST_F(WSocketTest, LooksUpADottedAddressAsynchronously) {
    client.DnsLookup("127.0.0.1");
    EXPECT_TRUE(clientSide.events.empty());
    ASSERT_TRUE(WaitFor([&] { return !clientSide.events.empty(); }));
    EXPECT_EQ(clientSide.events, (std::vector<std::string>{"looked up 0"}));
    EXPECT_EQ(client.DnsResult(), "127.0.0.1");
}

TEST_F(WSocketTest, LooksUpAHostNameToItsIPv4Address) {
    client.DnsLookup("localhost");
    ASSERT_TRUE(WaitFor([&] { return !clientSide.events.empty(); }));
    EXPECT_EQ(clientSide.events, (std::vector<std::string>{"looked up 0"}));
    EXPECT_EQ(client.DnsResult(), "127.0.0.1");
}

// Lookups finish in the order they were started, so once a later one has
// reported, a cancelled earlier one would have reported too.
TEST_F(WSocketTest, ACancelledLookupNeverReports) {
    client.DnsLookup("127.0.0.1");
    client.CancelDnsLookup();
    WSocket later;
    QSignalSpy laterDone(&later, &WSocket::dnsLookupDone);
    later.DnsLookup("127.0.0.1");
    ASSERT_TRUE(laterDone.wait(kTimeoutMs));
    EXPECT_TRUE(clientSide.events.empty());
}

TEST_F(WSocketTest, ClosingDuringALookupCancelsItAndReportsTheEnd) {
    client.DnsLookup("127.0.0.1");
    client.Close();
    EXPECT_EQ(clientSide.events, (std::vector<std::string>{"closed"}));
    WSocket later;
    QSignalSpy laterDone(&later, &WSocket::dnsLookupDone);
    later.DnsLookup("127.0.0.1");
    ASSERT_TRUE(laterDone.wait(kTimeoutMs));
    EXPECT_EQ(clientSide.events, (std::vector<std::string>{"closed"}));
}

// Several megabytes cannot all leave at once: most are still queued when
// Close() is called and must be written out after it.
TEST_F(WSocketTest, BytesSentJustBeforeACloseAllArriveBeforeThePeerSeesTheClose) {
    ConnectPair();
    const QByteArray payload = Payload(8 << 20);
    client.SendStr(payload);
    client.Close();
    EXPECT_EQ(clientSide.events, (std::vector<std::string>{"connected 0", "closed"}));
    EXPECT_EQ(client.state(), WSocket::State::Closed);

    ASSERT_TRUE(WaitFor([&] { return serverSide.Count("closed") == 1; }));
    EXPECT_EQ(serverSide.bytesAtClose, payload.size());
    EXPECT_TRUE(serverSide.received == payload);
    EXPECT_EQ(serverSide.Count("closed"), 1);
}

// A reader may leave bytes for later; when the peer then closes, they are
// offered once more before the end of the session is reported.
TEST_F(WSocketTest, BytesLeftUnreadAreOfferedAgainBeforeTheCloseIsReported) {
    ConnectPair();
    QObject::disconnect(&server, &WSocket::dataAvailable, nullptr, nullptr);
    int offers = 0;
    QObject::connect(&server, &WSocket::dataAvailable, [&] {
        if (++offers == 1) return;  // not now
        char buffer[64];
        qint64 n = server.Receive(buffer, sizeof buffer);
        if (n > 0) serverSide.received.append(buffer, n);
    });
    client.SendStr("win\r\n");
    ASSERT_TRUE(WaitFor([&] { return offers == 1; }));
    client.Close();
    ASSERT_TRUE(WaitFor([&] { return serverSide.Count("closed") == 1; }));
    EXPECT_EQ(serverSide.received, "win\r\n");
    EXPECT_EQ(serverSide.bytesAtClose, 5);
}

TEST_F(WSocketTest, AClosedSocketCanConnectAgainAtOnce) {
    ConnectPair();
    client.Close();
    ASSERT_TRUE(WaitFor([&] { return server.state() == WSocket::State::Closed; }));
    ConnectPair();
    EXPECT_EQ(clientSide.events,
              (std::vector<std::string>{"connected 0", "closed", "connected 0"}));
}

// A bare POSIX caller, so that the test can tell an orderly end of the
// stream from a reset.
class RawCaller {
  public:
    explicit RawCaller(quint16 port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawCaller() { ::close(fd_); }

    bool connected() const { return connected_; }
    void Send(std::string_view bytes) { ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

    // Takes what has arrived without blocking; true once the stream has ended.
    bool Poll() {
        char buffer[256];
        for (;;) {
            ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0) {
                received.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
            end = n == 0 ? "end of stream" : std::string("error: ") + std::strerror(errno);
            return true;
        }
    }

    std::string received;
    std::string end;

  private:
    int fd_;
    bool connected_ = false;
};

// The caller speaks first, as a copy in connect mode does. Closing with its
// line unread would reset the connection, and a reset may destroy the busy
// line before the caller has read it.
TEST_F(WSocketTest, ACallerDuringASessionGetsExactlyTheBusyLineAndTheSessionGoesOn) {
    ConnectPair();
    RawCaller third(listener.LocalPort());
    ASSERT_TRUE(third.connected());
    third.Send("ver1.0.3\r\n");
    ASSERT_TRUE(WaitFor([&] { return third.Poll(); }));
    EXPECT_EQ(third.received, kBusyLine);
    EXPECT_EQ(third.end, "end of stream");

    EXPECT_TRUE(serverSide.events.empty());
    client.SendStr("cht still here\r\n");
    ASSERT_TRUE(WaitFor([&] { return serverSide.received.size() == 16; }));
    EXPECT_EQ(serverSide.received, "cht still here\r\n");
}

TEST_F(WSocketTest, ListeningOnAPortInUseFails) {
    WSocket first, second;
    ASSERT_TRUE(first.Listen(QHostAddress::AnyIPv4, 0));
    EXPECT_FALSE(second.Listen(QHostAddress::AnyIPv4, first.LocalPort()));
    EXPECT_NE(second.state(), WSocket::State::Listening);
}

TEST_F(WSocketTest, AClosedListenerRefusesCallers) {
    const quint16 port = listener.LocalPort();
    listener.Close();
    client.Connect("127.0.0.1", port);
    ASSERT_TRUE(WaitFor([&] { return clientSide.Count("closed") == 1; }));
    EXPECT_EQ(clientSide.events.front(),
              "connected " + std::to_string(socket_error::kConnectionRefused));
}

// Lines sent back to back, without the pause, arrive in one read or a few;
// every one of them is handled, in order, with its Big5 text decoded.
TEST_F(WSocketTest, EveryLineSentArrivesThroughTheFramerInOrder) {
    ConnectPair();
    QObject::disconnect(&server, &WSocket::dataAvailable, nullptr, nullptr);
    LineFramer framer;
    testing::RecordingHandler handler;
    QObject::connect(&server, &WSocket::dataAvailable,
                     [&] { ReceiveLines(server, framer, handler, handler); });

    client.SendStr(QByteArray::fromStdString(EncodeLine("ver1.0.3")));
    client.SendStr(QByteArray::fromStdString(EncodeLine("cht你好")));
    client.SendStr(QByteArray::fromStdString(EncodeLine("mov2,8,5,8,炮2平5")));
    client.SendStr(QByteArray::fromStdString(EncodeLine("win")));
    ASSERT_TRUE(WaitFor([&] { return handler.calls.size() == 4; }));
    EXPECT_EQ(handler.calls, (std::vector<std::string>{"version 1.0.3", "chat 你好",
                                                       "move 2 8 5 8 炮2平5", "win"}));
}

}  // namespace
}  // namespace tolvan
