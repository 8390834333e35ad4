// Two windows whose tables hold an identity: the link goes inside TLS, both
// copies have the same pairing code, and no game starts until both players
// have confirmed it.
#include <QFile>
#include <QLabel>
#include <QTcpSocket>

#include "logs/PrivateFile.h"
#include "net/Session.h"
#include "table/Table.h"
#include "tests/gui/LinkedForms.h"

namespace tolvan::testing {
namespace {

class PairingGateTest : public LinkedForms {
  protected:
    void LinkSecurely() {
        MainFormOptions waiting = Options(cuesA, 0, {QStringLiteral("/w")});
        waiting.identityPath = dir_.filePath(QStringLiteral("a-identity.pem"));
        waiting.knownPeersPath = dir_.filePath(QStringLiteral("a-known-peers"));
        a = std::make_unique<TMainForm>(std::move(waiting));
        const std::uint16_t port = a->table().Link().Server().LocalPort();
        ASSERT_NE(port, 0);
        MainFormOptions calling = Options(cuesB, port);
        calling.identityPath = dir_.filePath(QStringLiteral("b-identity.pem"));
        calling.knownPeersPath = dir_.filePath(QStringLiteral("b-known-peers"));
        b = std::make_unique<TMainForm>(std::move(calling));
        Dial(*b);
        ASSERT_TRUE(WaitUntil(
            [&] { return !A().PairingCode().isEmpty() && !B().PairingCode().isEmpty(); }));
    }
    Session& A() { return a->table().Link(); }
    Session& B() { return b->table().Link(); }

    QTemporaryDir dir_;
};

TEST_F(PairingGateTest, NoGameStartsBeforeBothPlayersConfirmedTheSameCode) {
    LinkSecurely();
    EXPECT_EQ(A().LinkSecurity(), Session::Security::Encrypted);
    EXPECT_EQ(A().PairingCode(), B().PairingCode());
    EXPECT_TRUE(IsPrivateFile(dir_.filePath(QStringLiteral("a-identity.pem"))));

    EXPECT_EQ(a->table().StartGame(1, 0), Table::StartResult::Unpaired);
    A().AnswerPairing(PairingExchange::Answer::Confirm);
    ASSERT_TRUE(WaitUntil([&] { return B().PairingPending(); }));
    EXPECT_EQ(b->table().StartGame(1, 0), Table::StartResult::Unpaired) << "one answer is not both";
    B().AnswerPairing(PairingExchange::Answer::Confirm);
    ASSERT_TRUE(WaitUntil([&] { return !A().PairingPending() && !B().PairingPending(); }));
    EXPECT_EQ(a->table().Peers().All().size(), 1u) << "the confirmed peer is remembered";

    StartGame(1, 0);
    Move(*a, *b, {8, 8}, {5, 8});
}

// A caller that announces TLS and then speaks in clear: the link ends and
// the status line says why. The identity it meets was made anew.
TEST_F(PairingGateTest, ACallerThatBreaksTheSwitchIsDroppedWithTheReasonShown) {
    // Its identity file was damaged meanwhile: a new one is made, and the event log says so.
    const QString identity = dir_.filePath(QStringLiteral("a-identity.pem"));
    QFile damaged(identity);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("-----BEGIN PRIVATE KEY-----\nnot a key\n");
    damaged.close();
    ASSERT_TRUE(damaged.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    MainFormOptions waiting = Options(cuesA, 0, {QStringLiteral("/w")});
    waiting.identityPath = identity;
    a = std::make_unique<TMainForm>(std::move(waiting));
    EXPECT_TRUE(a->EventLog().contains(QStringLiteral("[09:30:00] 身分檔案有誤，已建立新的身分")))
        << a->EventLog().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(IsPrivateFile(identity));
    QTcpSocket caller;
    caller.connectToHost(QHostAddress::LocalHost, A().Server().LocalPort());
    ASSERT_TRUE(WaitUntil([&] { return a->table().Linked(); }));
    caller.write("ver1.0.3\r\nextnewrule,tls\r\nsur\r\n");
    ASSERT_TRUE(WaitUntil([&] { return !a->table().Linked(); }));
    const QString why = QStringLiteral("對方答應加密，卻送出未加密的資料，連線已中斷");
    EXPECT_EQ(ComputerChatLabel(*a)->text(), why);
    EXPECT_TRUE(a->EventLog().contains(QStringLiteral("[09:30:00] ") + why));
}

}  // namespace
}  // namespace tolvan::testing
