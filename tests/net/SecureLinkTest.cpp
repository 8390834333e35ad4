// Two sessions that both hold an identity link inside TLS: over a relay that
// records the wire, with peers that break the switch, stall it or answer it
// with garbage, and with peers that cannot do it at all.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <algorithm>
#include <memory>
#include <vector>

#include "RecordingHandler.h"
#include "net/KnownPeers.h"
#include "net/Session.h"
#include "net/TlsIdentity.h"
#include "net/WSocket.h"

namespace tolvan {
namespace {

// Upper bound for each wait. qWaitFor returns as soon as its condition holds, so passing tests
// rarely wait this long.
constexpr int kTimeoutMs = 10000;

// Each call makes a new key and certificate, so every identity has its own fingerprint. If the PEM
// does not parse, the test is marked failed, and an empty identity lets it run on to its
// assertions.
TlsIdentity NewIdentity() {
    std::optional<TlsIdentity> identity = IdentityFromPem(MakeIdentityPem());
    EXPECT_TRUE(identity.has_value());
    return identity ? *identity : TlsIdentity{QSslKey(), QSslCertificate()};
}

// Options for a session that offers TLS because it has an identity. The dialling side's port is
// overwritten before use, and the listening side's actual port is read back from Server(). A 10 ms
// line pace keeps the tests quick.
Session::Options Secure(const TlsIdentity& identity) {
    Session::Options options;
    options.port = 0;
    options.linePace = std::chrono::milliseconds(10);
    options.identity = identity;
    return options;
}

// Forwards bytes both ways between a caller and a waiting port, and keeps
// what went each way.
struct Relay {
    // target may be 0 here. Link sets it to the waiter's port before the caller dials, and Join
    // reads it only when a connection arrives.
    explicit Relay(std::uint16_t target) : target(target) {
        EXPECT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] { Join(); });
    }
    // Serves one connection: the incoming socket is kept as near, and far dials the target. Each
    // readyRead copies all available bytes across and appends them to that direction's log.
    void Join() {
        near = server.nextPendingConnection();
        far.connectToHost(QHostAddress::LocalHost, this->target);
        QObject::connect(near, &QTcpSocket::readyRead, near, [this] {
            const QByteArray bytes = near->readAll();
            // Raw bytes, TLS records included, so the test can look for clear text after the
            // switch.
            callerSent += bytes;
            far.write(bytes);
        });
        QObject::connect(&far, &QTcpSocket::readyRead, &far, [this] {
            const QByteArray bytes = far.readAll();
            waiterSent += bytes;
            near->write(bytes);
        });
    }
    std::uint16_t target;
    QTcpServer server;
    QTcpSocket* near = nullptr;
    QTcpSocket far;
    QByteArray callerSent;
    QByteArray waiterSent;
};

// What followed the "tls" line in one direction.
QByteArray AfterSwitch(const QByteArray& sent) {
    // 5 is the length of "tls\r\n". With no switch the result is empty, so the caller's size check
    // fails.
    const qsizetype at = sent.indexOf("tls\r\n");
    return at < 0 ? QByteArray() : sent.mid(at + 5);
}

class SecureLinkTest : public ::testing::Test {
  protected:
    // `waiter` listens, `caller` dials it (through `relayed` when given).
    void Link(Session::Options waiterOptions, Session::Options callerOptions, Relay* relay) {
        // The waiter is made and listening first so its port is known. With a relay, the caller
        // dials the relay, which forwards to the waiter.
        waiter = std::make_unique<Session>(waiterOptions, waiterHandler);
        QString why;
        ASSERT_TRUE(waiter->Listen(&why)) << why.toStdString();
        callerOptions.port = waiter->Server().LocalPort();
        if (relay) {
            relay->target = callerOptions.port;
            callerOptions.port = relay->server.serverPort();
        }
        caller = std::make_unique<Session>(callerOptions, callerHandler);
        caller->Dial(QStringLiteral("127.0.0.1"));
    }
    // True once both sessions report Encrypted within the timeout.
    bool BothEncrypted() {
        return QTest::qWaitFor(
            [&] {
                return waiter->LinkSecurity() == Session::Security::Encrypted &&
                       caller->LinkSecurity() == Session::Security::Encrypted;
            },
            kTimeoutMs);
    }

    testing::RecordingHandler waiterHandler;
    testing::RecordingHandler callerHandler;
    std::unique_ptr<Session> waiter;
    std::unique_ptr<Session> caller;
};

TEST_F(SecureLinkTest,
       BothSidesOfferingIt_TheLinkGoesOnInsideTlsAndNothingAfterTheSwitchIsInClear) {
    const TlsIdentity waiterId = NewIdentity();
    const TlsIdentity callerId = NewIdentity();
    // Target 0 for now; Link fills it in.
    Relay relay(0);
    Link(Secure(waiterId), Secure(callerId), &relay);
    // Attached before the event loop runs again, so no emission is missed.
    QSignalSpy waiterKnown(waiter.get(), &Session::peerKnown);
    ASSERT_TRUE(BothEncrypted());
    // Each knows the other by the certificate it was shown.
    EXPECT_EQ(waiter->PeerFingerprint(), Fingerprint(callerId.certificate));
    EXPECT_EQ(caller->PeerFingerprint(), Fingerprint(waiterId.certificate));
    // Fingerprints are 32 bytes.
    EXPECT_EQ(waiter->PeerFingerprint().size(), 32);
    // A first meeting: both players are shown the one code.
    QSignalSpy waiterAsked(waiter.get(), &Session::pairingNeeded);
    QSignalSpy callerAsked(caller.get(), &Session::pairingNeeded);
    QSignalSpy waiterMark(waiter.get(), &Session::linkMarked);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return waiterAsked.count() == 1 && callerAsked.count() == 1; }, kTimeoutMs));
    // The code is the signal's first argument.
    const QString code = waiterAsked.at(0).at(0).toString();
    EXPECT_EQ(callerAsked.at(0).at(0).toString(), code);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{3} \\d{3}$")).match(code).hasMatch())
        << code.toStdString();
    EXPECT_TRUE(waiter->PairingPending() && caller->PairingPending());
    // No game before both players answered: a "new" is not taken meanwhile.
    caller->SendLine("new10");
    // A new-game line was sent while pairing is pending; after 100 ms the waiter's handler must
    // still have nothing.
    QTest::qWait(100);
    EXPECT_TRUE(waiterHandler.calls.empty());
    EXPECT_EQ(waiterKnown.count(), 0) << "the abilities, and a held game, wait for the pairing";
    QSignalSpy callerHeard(caller.get(), &Session::peerConfirmed);
    // One confirmation reaches the other side as peerConfirmed but does not end pairing.
    waiter->AnswerPairing(PairingExchange::Answer::Confirm);
    ASSERT_TRUE(QTest::qWaitFor([&] { return callerHeard.count() == 1; }, kTimeoutMs));
    EXPECT_TRUE(waiter->PairingPending()) << "until both answered";
    caller->AnswerPairing(PairingExchange::Answer::Confirm);
    // peerKnown comes only after both players confirmed, and the link is then marked Verified.
    ASSERT_TRUE(QTest::qWaitFor([&] { return waiterKnown.count() == 1; }, kTimeoutMs));
    EXPECT_TRUE(waiter->Abilities().tls);
    EXPECT_FALSE(waiter->PairingPending());
    ASSERT_EQ(waiterMark.count(), 1);
    EXPECT_EQ(waiterMark.at(0).at(0).value<Session::LinkMark>(), Session::LinkMark::Verified);

    // The caller's two lines must arrive in order, and the waiter's reply must arrive as well.
    caller->SendChat(QStringLiteral("祕密的話 secret words"));
    caller->SendLine("mov2,10,3,8,馬八進七");
    waiter->SendChat(QStringLiteral("answer in kind"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return waiterHandler.calls.size() == 2; }, kTimeoutMs));
    EXPECT_EQ(waiterHandler.calls,
              (std::vector<std::string>{"chat 祕密的話 secret words", "move 2 10 3 8 馬八進七"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return callerHandler.calls.size() == 1; }, kTimeoutMs));
    EXPECT_EQ(callerHandler.calls, std::vector<std::string>{"chat answer in kind"});

    // In clear: the opening lines and the switch, nothing else.
    EXPECT_TRUE(relay.callerSent.startsWith(
        "ver1.0.3\r\nextnewrule,beat,resume,digest,utf8,rep,tls\r\ntls\r\n"));
    // Each direction opens with the same clear lines: the version, the ability list ending in tls,
    // and the switch line.
    EXPECT_TRUE(relay.waiterSent.startsWith(
        "ver1.0.3\r\nextnewrule,beat,resume,digest,utf8,rep,tls\r\ntls\r\n"));
    // After the switch there must be enough bytes for TLS records, and none of the line tags, the
    // words or the UTF-8 text sent in the test.
    for (const QByteArray& after : {AfterSwitch(relay.callerSent), AfterSwitch(relay.waiterSent)}) {
        EXPECT_GT(after.size(), 100) << "TLS records follow the switch";
        for (const char* word : {"cht", "chu", "mov", "hbt", "secret", "answer", "rsm", "gid"})
            EXPECT_FALSE(after.contains(word)) << word;
        EXPECT_FALSE(after.contains(QStringLiteral("祕密").toUtf8()));
    }
}

// Copies that confirmed each other once link again without a word; a
// remembered address that shows another certificate is said aloud.
TEST_F(SecureLinkTest, APairedPeerLinksSilentlyAndAChangedIdentityIsTold) {
    const TlsIdentity waiterId = NewIdentity();
    const TlsIdentity callerId = NewIdentity();
    // Each side remembers the other's fingerprint. The waiter's entry holds an address other than
    // the caller's, yet the link is still Verified. The caller's entry holds the address it dials.
    KnownPeers waiterPeers({}), callerPeers({});
    QString why;
    ASSERT_TRUE(waiterPeers.Remember(
        {Fingerprint(callerId.certificate), QStringLiteral("阿明"), QStringLiteral("198.51.100.1")},
        &why));
    ASSERT_TRUE(callerPeers.Remember(
        {Fingerprint(waiterId.certificate), {}, QStringLiteral("127.0.0.1")}, &why));
    Link(Secure(waiterId), Secure(callerId), nullptr);
    // Set right after Link, before the event loop runs, so pairing sees the remembered peers.
    waiter->SetKnownPeers(&waiterPeers);
    caller->SetKnownPeers(&callerPeers);
    QSignalSpy asked(waiter.get(), &Session::pairingNeeded);
    QSignalSpy waiterMark(waiter.get(), &Session::linkMarked);
    QSignalSpy callerMark(caller.get(), &Session::linkMarked);
    ASSERT_TRUE(QTest::qWaitFor([&] { return waiterMark.count() == 1 && callerMark.count() == 1; },
                                kTimeoutMs));
    EXPECT_EQ(waiterMark.at(0).at(0).value<Session::LinkMark>(), Session::LinkMark::Verified);
    EXPECT_EQ(callerMark.at(0).at(0).value<Session::LinkMark>(), Session::LinkMark::Verified);
    EXPECT_EQ(asked.count(), 0);
    EXPECT_FALSE(waiter->PairingPending());

    // Another copy now answers at the caller's remembered address.
    caller.reset();
    // Both sessions end before a new waiter with another identity listens.
    waiter.reset();
    const TlsIdentity stranger = NewIdentity();
    // It listens at the address the caller remembered, but with a fingerprint the caller does not
    // know.
    Link(Secure(stranger), Secure(callerId), nullptr);
    caller->SetKnownPeers(&callerPeers);
    // identityChanged carries the remembered address whose certificate changed.
    QSignalSpy changed(caller.get(), &Session::identityChanged);
    QSignalSpy callerAsked(caller.get(), &Session::pairingNeeded);
    ASSERT_TRUE(QTest::qWaitFor([&] { return callerAsked.count() == 1; }, kTimeoutMs));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(caller->PairingPending());
    // Its player sees another code: the link ends, and nobody is remembered.
    QSignalSpy failed(waiter.get(), &Session::secureLinkFailed);
    // A refusal ends the link on the waiter's side with the mismatch reason, and the stranger's
    // fingerprint is not stored.
    caller->AnswerPairing(PairingExchange::Answer::Refuse);
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed.count() == 1; }, kTimeoutMs));
    EXPECT_EQ(failed.at(0).at(0).toString(), QStringLiteral("配對碼不相符，連線已中斷"));
    EXPECT_EQ(callerPeers.Find(Fingerprint(stranger.certificate)), nullptr);
}

// A peer of ours without an identity, and a peer of version 1.0.3: the link
// stays in clear, and what they get is what they have always got.
TEST_F(SecureLinkTest, APeerThatDoesNotOfferItGetsAPlainLink) {
    // The waiter has no identity, while the caller has one.
    const TlsIdentity id = NewIdentity();
    Session::Options plain = Secure(id);
    plain.identity.reset();
    Relay relay(0);
    Link(plain, Secure(id), &relay);
    QSignalSpy callerKnown(caller.get(), &Session::peerKnown);
    ASSERT_TRUE(QTest::qWaitFor([&] { return callerKnown.count() == 1; }, kTimeoutMs));
    EXPECT_EQ(caller->LinkSecurity(), Session::Security::Plain);
    EXPECT_EQ(waiter->LinkSecurity(), Session::Security::Plain);
    caller->SendChat(QStringLiteral("hello"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !waiterHandler.calls.empty(); }, kTimeoutMs));
    // The waiter's ability list lacks tls. The caller lists tls but sends no switch line, and its
    // chat goes out as a chu line.
    EXPECT_EQ(relay.waiterSent, "ver1.0.3\r\nextnewrule,beat,resume,digest,utf8,rep\r\n");
    EXPECT_EQ(relay.callerSent,
              "ver1.0.3\r\nextnewrule,beat,resume,digest,utf8,rep,tls\r\nchuhello\r\n");
}

// The far end of a session, driven by the test.
struct FarPeer {
    // Appends every byte the session sends.
    explicit FarPeer(QTcpSocket* s) : socket(s) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket,
                         [this] { received += socket->readAll(); });
    }
    // The lambda captures this, so disconnecting keeps it from writing into a destroyed FarPeer
    // while the socket lives on.
    ~FarPeer() { QObject::disconnect(socket, nullptr, nullptr, nullptr); }
    QTcpSocket* socket;
    QByteArray received;
};

class SwitchBreakerTest : public ::testing::Test {
  protected:
    // A session with an identity that dialled a test server.
    void Dial(Session::Options options) {
        // Spies are attached before Dial so no signal is missed. The method returns once the
        // server has accepted the connection and the session reports up. Each call replaces the
        // session, its spies and the far peer.
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        options.port = server.serverPort();
        session = std::make_unique<Session>(options, handler);
        failed = std::make_unique<QSignalSpy>(session.get(), &Session::secureLinkFailed);
        closed = std::make_unique<QSignalSpy>(session.get(), &Session::closed);
        session->Dial(QStringLiteral("127.0.0.1"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, kTimeoutMs));
        far = std::make_unique<FarPeer>(server.nextPendingConnection());
        ASSERT_TRUE(QTest::qWaitFor([&] { return session->IsUp(); }, kTimeoutMs));
    }
    // True only if the session closed once, emitted exactly one failure carrying why, and is no
    // longer up.
    bool DroppedSaying(const QString& why) {
        if (!QTest::qWaitFor([&] { return closed->count() == 1; }, kTimeoutMs)) return false;
        EXPECT_EQ(failed->count(), 1);
        if (failed->count() != 1) return false;
        EXPECT_EQ(failed->at(0).at(0).toString(), why);
        return !session->IsUp();
    }

    testing::RecordingHandler handler;
    QTcpServer server;
    std::unique_ptr<Session> session;
    std::unique_ptr<FarPeer> far;
    std::unique_ptr<QSignalSpy> failed;
    std::unique_ptr<QSignalSpy> closed;
};

// The reason expected when a peer offers TLS and then sends clear data.
const QString kBroke = QStringLiteral("對方答應加密，卻送出未加密的資料，連線已中斷");

TEST_F(SwitchBreakerTest, APeerThatAnnouncesItThenSpeaksInClearIsDropped) {
    // Each case breaks the switch at a different point: a game line where tls is due, the peer's
    // tls before ours has gone out, clear bytes after its tls that should be TLS records, or a
    // line in place of tls.
    const struct {
        const char* name;
        int paceMs;      // a long pace keeps our announcement, and so our "tls", back
        bool afterOurs;  // sent once our "tls" has come
        QByteArray bytes;
    } cases[] = {
        {"a game line where tls is due", 10, false, "sur\r\n"},
        {"its tls before ours", 1000, false, "tls\r\n"},
        {"a line after its tls, in the same read", 10, true, "tls\r\ncht hi\r\n"},
        {"a line in place of its tls", 10, true, "cht hi\r\n"},
        {"part of a line after its tls", 10, true, "tls\r\ncht"},
    };
    const TlsIdentity id = NewIdentity();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Closed so Dial can listen again for the next case.
        server.close();
        Session::Options options = Secure(id);
        options.linePace = std::chrono::milliseconds(c.paceMs);
        Dial(options);
        // Waits for our ability list ending in tls and our switch line, then sends the case's
        // bytes.
        if (c.afterOurs) {
            far->socket->write("ver1.0.3\r\nextnewrule,tls\r\n");
            ASSERT_TRUE(QTest::qWaitFor([&] { return far->received.endsWith(",tls\r\ntls\r\n"); },
                                        kTimeoutMs));
            far->socket->write(c.bytes);
        } else {
            // Sent with the opening in one write, before our switch line can go out.
            far->socket->write("ver1.0.3\r\nextnewrule,tls\r\n" + c.bytes);
        }
        EXPECT_TRUE(DroppedSaying(kBroke));
        // No game message may reach the handler in any case.
        EXPECT_TRUE(handler.calls.empty());
    }
}

TEST_F(SwitchBreakerTest, AStalledHandshakeEndsTheLinkAfterTheTimeout) {
    Session::Options options = Secure(NewIdentity());
    // A short TLS timeout keeps the test quick.
    options.tlsTimeout = std::chrono::milliseconds(300);
    Dial(options);
    far->socket->write("ver1.0.3\r\nexttls\r\n");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return far->received.endsWith(",tls\r\ntls\r\n"); }, kTimeoutMs));
    far->socket->write("tls\r\n");  // then nothing: the ClientHello is never answered
    // The timeout ends the link with its own reason.
    EXPECT_TRUE(DroppedSaying(QStringLiteral("加密連線逾時，連線已中斷")));
}

// A peer of ours that never sends its announcement: held lines go once the
// wait is over, in clear.
TEST_F(SwitchBreakerTest, WithoutAnAnnouncementHeldLinesGoInClearAfterTheWait) {
    Session::Options options = Secure(NewIdentity());
    // Lines are held for up to 200 ms while the peer's ability list may still come.
    options.announcementWait = std::chrono::milliseconds(200);
    Dial(options);
    // Only the version line; no ability list follows.
    far->socket->write("ver1.0.3\r\n");
    session->SendLine("cht early");
    QTest::qWait(100);
    // At 100 ms the wait has not ended yet.
    EXPECT_FALSE(far->received.contains("cht early")) << "held while the announcement may come";
    ASSERT_TRUE(QTest::qWaitFor([&] { return far->received.contains("cht early"); }, kTimeoutMs));
    // Once the wait ends the line goes out in clear, and the link stays plain with no failure.
    EXPECT_EQ(session->LinkSecurity(), Session::Security::Plain);
    EXPECT_EQ(failed->count(), 0);
}

// Hostile callers at a waiting session: garbage instead of a ClientHello ends
// that link with a reason; the event loop runs on, and a caller after it is
// served.
TEST(SecureWaiter, GarbageInsteadOfAClientHelloIsDroppedAndTheNextCallerIsServed) {
    testing::RecordingHandler handler;
    Session::Options options = Secure(NewIdentity());
    Session session(options, handler);
    QString why;
    ASSERT_TRUE(session.Listen(&why));
    QSignalSpy failed(&session, &Session::secureLinkFailed);
    QSignalSpy closed(&session, &Session::closed);
    QTcpSocket hostile;
    hostile.connectToHost(QHostAddress::LocalHost, session.Server().LocalPort());
    // The session counts as up once the TCP connection is accepted, before any line arrives.
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.IsUp(); }, kTimeoutMs));
    // Claims TLS and sends the switch; the test then waits for the session's own switch line
    // before sending garbage.
    hostile.write("ver1.0.3\r\nexttls\r\ntls\r\n");
    QByteArray heard;
    QObject::connect(&hostile, &QTcpSocket::readyRead, [&] { heard += hostile.readAll(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.endsWith("tls\r\ntls\r\n"); }, kTimeoutMs));
    QElapsedTimer loop;
    loop.start();
    // 4096 bytes in place of a ClientHello.
    hostile.write(QByteArray(4096, '\x16'));
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed.count() == 1; }, kTimeoutMs));
    // The close must come well inside the wait limit, so the failure is handled as the bytes
    // arrive.
    EXPECT_LT(loop.elapsed(), 5000);
    ASSERT_EQ(failed.count(), 1);
    // Only the reason's prefix is fixed.
    EXPECT_TRUE(failed.at(0).at(0).toString().startsWith(QStringLiteral("無法建立加密連線：")))
        << failed.at(0).at(0).toString().toStdString();
    EXPECT_TRUE(handler.calls.empty());

    // A later caller gets the version line, so the listener still accepts.
    QTcpSocket next;
    next.connectToHost(QHostAddress::LocalHost, session.Server().LocalPort());
    QByteArray nextHeard;
    QObject::connect(&next, &QTcpSocket::readyRead, [&] { nextHeard += next.readAll(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return nextHeard.startsWith("ver1.0.3\r\n"); }, kTimeoutMs));
}

// A caller that stalls its handshake holds the one link until the timeout;
// meanwhile a flood of other callers each get the busy line at once, and the
// event loop never waits on any of them.
TEST(SecureWaiter, AStalledHandshakeHoldsNobodyElseUp) {
    testing::RecordingHandler handler;
    Session::Options options = Secure(NewIdentity());
    // 2000 ms leaves time for the flood before the stall times out.
    options.tlsTimeout = std::chrono::milliseconds(2000);
    Session session(options, handler);
    QString why;
    ASSERT_TRUE(session.Listen(&why));
    QSignalSpy failed(&session, &Session::secureLinkFailed);
    QTcpSocket staller;
    staller.connectToHost(QHostAddress::LocalHost, session.Server().LocalPort());
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.IsUp(); }, kTimeoutMs));
    staller.write("ver1.0.3\r\nexttls\r\ntls\r\n");  // and never a ClientHello

    std::vector<std::unique_ptr<QTcpSocket>> flood;
    // 40 other callers, each with its own buffer of what it heard.
    std::vector<QByteArray> heard(40);
    for (std::size_t i = 0; i < heard.size(); ++i) {
        flood.push_back(std::make_unique<QTcpSocket>());
        QTcpSocket* s = flood.back().get();
        // i is captured by value, so each socket appends to its own entry.
        QObject::connect(s, &QTcpSocket::readyRead, [s, &heard, i] { heard[i] += s->readAll(); });
        s->connectToHost(QHostAddress::LocalHost, session.Server().LocalPort());
    }
    // Every caller must get exactly the busy line and nothing more.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return std::all_of(heard.begin(), heard.end(),
                               [](const QByteArray& h) { return h == "Busy ! Try later...\r\n"; });
        },
        kTimeoutMs));
    // The stalled link still stands and no failure has happened yet.
    EXPECT_TRUE(session.IsUp() && failed.count() == 0) << "served while the handshake still stalls";
    // Then the timeout ends the stalled link.
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed.count() == 1; }, kTimeoutMs));
    EXPECT_FALSE(session.IsUp());
}

}  // namespace
}  // namespace tolvan
