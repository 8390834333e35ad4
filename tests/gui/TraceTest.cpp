// Whole scenarios between two windows, recorded and compared with a record
// kept in tests/gui/traces: every byte each copy sent (through a relay that
// sits on the link), and each copy's status lines, chat log and cues in order.
// A change of what either copy says, sends or plays shows as a diff.
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>

#include "main/NewGameForm.h"
#include "tests/gui/LinkedForms.h"

#ifndef TOLVAN_TRACE_DIR
#error "TOLVAN_TRACE_DIR names the folder of the kept records"
#endif

namespace tolvan::testing {
namespace {

// Passes bytes between a dialler and the waiting copy and keeps both streams.
class Relay {
  public:
    // Listens on loopback at a free port; Port reports that port, for the dialling copy to use.
    explicit Relay(std::uint16_t target) : target_(target) {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { Accept(); });
    }
    std::uint16_t Port() const { return server_.serverPort(); }
    // Bytes accumulate across every accepted connection, in arrival order.
    QByteArray fromDialler;
    QByteArray fromWaiter;

  private:
    // Each accepted socket gets its own outgoing socket to the target. The outgoing socket is
    // parented to the incoming one, so both are deleted together. Bytes are recorded and then
    // passed on in the order they arrive.
    void Accept() {
        QTcpSocket* in = server_.nextPendingConnection();
        auto* out = new QTcpSocket(in);
        out->connectToHost(QHostAddress::LocalHost, target_);
        QObject::connect(in, &QTcpSocket::readyRead, in, [=, this] {
            const QByteArray bytes = in->readAll();
            fromDialler += bytes;
            out->write(bytes);
        });
        QObject::connect(out, &QTcpSocket::readyRead, out, [=, this] {
            const QByteArray bytes = out->readAll();
            fromWaiter += bytes;
            in->write(bytes);
        });
        // A close on either side closes the other, so each copy sees the disconnect that its peer
        // made.
        QObject::connect(in, &QTcpSocket::disconnected, out, [=] { out->disconnectFromHost(); });
        QObject::connect(out, &QTcpSocket::disconnected, in, [=] { in->disconnectFromHost(); });
    }
    QTcpServer server_;
    std::uint16_t target_;
};

// Percent-encodes everything except letters, digits, "-._~", blanks and ",!?/", so multibyte text
// appears as %XX escapes and the record stays ASCII. Each CRLF, by then "%0D%0A", becomes a
// visible \r\n followed by a line break and two spaces, so each protocol line gets a line of its
// own. For example, "bye" followed by 16 hex digits becomes "bye<id>".
QString Escaped(const QByteArray& bytes) {
    QString text = QString::fromLocal8Bit(bytes.toPercentEncoding(" ,!?/", "", '%'));
    // Game ids are random; the record keeps where they go, not what they are.
    static const QRegularExpression gameId(QStringLiteral("(gid|bye)[0-9a-f]{16}"));
    text.replace(gameId, QStringLiteral("\\1<id>"));
    return text.replace(QStringLiteral("%0D%0A"), QStringLiteral("\\r\\n\n  "));
}

class Trace : public LinkedForms {
  protected:
    // The waiting copy listens and the relay points at it. The dialling copy is given the relay's
    // port, so every byte between the two copies passes through the relay.
    void LinkThroughRelay() {
        const std::uint16_t port = StartWaiting();
        relay_ = std::make_unique<Relay>(port);
        b = std::make_unique<TMainForm>(Options(cuesB, relay_->Port()));
        Dial(*b);
        ASSERT_TRUE(WaitUntil([&] { return a->table().Linked() && b->table().Linked(); }));
        // Stretches each copy's Timer1 to 24 hours, so it cannot fire while a scenario runs.
        Timer1(a)->setInterval(24 * 3600 * 1000);
        Timer1(b)->setInterval(24 * 3600 * 1000);
    }

    // Lets the last lines cross before the record is taken.
    void Settle() { QTest::qWait(150); }

    // Eight sections in a fixed order: what each copy sent, then its status, chat and cues. A
    // change therefore shows up under the copy and stream where it happened.
    QString Record() const {
        QString out;
        auto section = [&](const QString& title, const QStringList& lines) {
            out += title + QLatin1Char('\n');
            for (const QString& line : lines)
                out += QStringLiteral("  ") + line + QLatin1Char('\n');
        };
        section(QStringLiteral("waiting copy sent:"), {Escaped(relay_->fromWaiter)});
        section(QStringLiteral("waiting copy status:"), a->EventLog());
        section(QStringLiteral("waiting copy chat:"), a->ChatLog());
        section(QStringLiteral("waiting copy cues:"), cuesA.played);
        section(QStringLiteral("dialling copy sent:"), {Escaped(relay_->fromDialler)});
        section(QStringLiteral("dialling copy status:"), b->EventLog());
        section(QStringLiteral("dialling copy chat:"), b->ChatLog());
        section(QStringLiteral("dialling copy cues:"), cuesB.played);
        return out;
    }

    // Compares with the kept record; TOLVAN_TRACE_WRITE=1 writes it instead.
    void ExpectRecord(const char* name) {
        Settle();
        // TOLVAN_TRACE_DIR is pasted in as a string literal when the file is compiled, and the
        // case name picks the file.
        const QString path = QStringLiteral(TOLVAN_TRACE_DIR "/%1.txt").arg(QLatin1String(name));
        const QString actual = Record();
        QFile file(path);
        // When the variable is set, the record is rewritten and nothing is compared, so such a run
        // passes whatever the copies did.
        if (qEnvironmentVariableIsSet("TOLVAN_TRACE_WRITE")) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(actual.toUtf8());
            return;
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        // Comparing std::string values makes gtest print a text diff of the two records.
        EXPECT_EQ(actual.toStdString(), QString::fromUtf8(file.readAll()).toStdString());
    }

    std::unique_ptr<Relay> relay_;
};

TEST_F(Trace, MateInFive) {
    LinkThroughRelay();
    StartGame(0, 0);
    // Moves alternate between the copies; the first argument is the mover and the second the copy
    // that receives the move.
    Move(*a, *b, {2, 8}, {2, 6});
    Move(*b, *a, {1, 7}, {1, 6});
    Move(*a, *b, {2, 6}, {3, 6});
    Move(*b, *a, {4, 10}, {5, 9});
    Move(*a, *b, {3, 6}, {3, 1});
    ExpectRecord("mate-in-five");
}

TEST_F(Trace, HandicapGameLostOnTime) {
    LinkThroughRelay();
    StartGame(1, 4);
    Move(*a, *b, {8, 8}, {5, 8});
    // Advances clockMs one second at a time up to 61 s and ticks b's table after each step, so b's
    // clock runs out on b's turn.
    for (int s = 1; s <= 61; ++s) {
        clockMs = s * 1000;
        b->table().Tick();
    }
    // a's draw button turning disabled is taken as the sign that the game is over on a's side.
    ASSERT_TRUE(WaitUntil([&] { return !DrawGameButton(a)->isEnabled(); }));
    ExpectRecord("handicap-lost-on-time");
}

TEST_F(Trace, DrawRefusedThenAccepted) {
    LinkThroughRelay();
    StartGame(0, 0);
    // Both answers are queued before the click that raises the boxes; the first round ends in a
    // refusal and the second in agreement.
    Answer(Yes);
    Answer(No);
    a->Buttons().DrawGameButtonClick();
    ASSERT_TRUE(
        WaitUntil([&] { return a->EventLog().last().endsWith(QStringLiteral("對方不同意和局")); }));
    Answer(Yes);
    Answer(Yes);
    b->Buttons().DrawGameButtonClick();
    ASSERT_TRUE(WaitUntil([&] { return b->EventLog().last().endsWith(QStringLiteral("] 和局")); }));
    ExpectRecord("draw-refused-then-accepted");
}

TEST_F(Trace, SurrenderAfterAMoveAndANewGame) {
    LinkThroughRelay();
    StartGame(2, 0);
    Move(*a, *b, {8, 8}, {5, 8});
    Answer(Yes);
    b->Buttons().SurrenderButtonClick();
    ASSERT_TRUE(WaitUntil([&] { return !SurrenderButton(a)->isEnabled(); }));
    // The box raised by b's new-game click is answered with a game choice, and a ends up on the
    // green side.
    Answer(ChooseGame(0, 1));
    b->Buttons().NewGameButtonClick();
    ASSERT_TRUE(WaitUntil([&] { return a->Game().mySide == kGreenSide; }));
    ExpectRecord("surrender-then-new-game");
}

TEST_F(Trace, TakingTheGeneral) {
    LinkThroughRelay();
    StartGame(0, 0);
    // Puts a piece directly on the opposing general's square, without a normal move, and waits for
    // b to record the loss.
    a->table().CurrentMatch().PutPiece({{5, 10}, {5, 1}});
    ASSERT_TRUE(WaitUntil([&] { return b->GameLost(); }));
    ExpectRecord("taking-the-general");
}

TEST_F(Trace, ChatShutupAndRefusedMoves) {
    LinkThroughRelay();
    ChatComboBox(b)->setEditText(QStringLiteral("你好"));
    b->Chat().SendButtonClick();
    ASSERT_TRUE(WaitUntil([&] { return a->ChatLog().size() == 1; }));
    ChatComboBox(a)->setEditText(QStringLiteral("^shutup"));
    a->Chat().SendButtonClick();
    ASSERT_TRUE(WaitUntil([&] { return !SendButton(b)->isEnabled(); }));
    ChatComboBox(a)->setEditText(QStringLiteral("^unshutup"));
    a->Chat().SendButtonClick();
    ASSERT_TRUE(WaitUntil([&] { return SendButton(b)->isEnabled(); }));
    StartGame(0, 0);
    // Plays a move on a alone, so the position diverges between the copies before the raw "mov"
    // line from b arrives.
    PlayMove(*a, {1, 10}, {2, 9});
    Move(*a, *b, {8, 8}, {5, 8});
    // Sends a move line directly, bypassing b's board, to record how a handles a move it refuses.
    b->table().Link().SendLine("mov1,10,1,5,車9進5");
    ChatComboBox(b)->setEditText(QStringLiteral("還在嗎"));
    b->Chat().SendButtonClick();
    // The chat is sent after the raw move on the same connection, so its arrival on a shows that
    // the move line was read first.
    ASSERT_TRUE(WaitUntil([&] { return a->ChatLog().last().endsWith(QStringLiteral("還在嗎")); }));
    ExpectRecord("chat-shutup-and-refused-moves");
}

TEST_F(Trace, DisconnectInAGame) {
    LinkThroughRelay();
    StartGame(1, 0);
    Move(*a, *b, {8, 8}, {5, 8});
    Answer(Yes);
    // Disconnecting in the middle of a game; the queued Yes answers the box the click raises.
    DisconnectButton(b)->click();
    ASSERT_TRUE(WaitUntil([&] { return !a->table().Linked(); }));
    ExpectRecord("disconnect-in-a-game");
}

}  // namespace
}  // namespace tolvan::testing
