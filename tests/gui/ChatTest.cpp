// Chat both ways: what the send button puts on the wire and on screen, and
// what a received chat or egg line does. A bare TCP peer shows the exact
// bytes; two linked windows show the whole round trip.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <memory>
#include <ostream>
#include <vector>

#include "logs/LogFile.h"
#include "logs/LogForm.h"
#include "tests/gui/LinkedForms.h"
#include "tests/gui/RawPeer.h"
#include "text/Big5.h"

namespace tolvan::testing {
namespace {

// Every expected log line is built from one of these prefixes followed by the text as shown.
const QString kOwn = QStringLiteral("[14:05:09]  本機> ");
const QString kOpponent = QStringLiteral("[14:05:09]  對方> ");

// Goes the same way a user does, through the box's text and the send button, and does not wait for
// the bytes to leave.
void Say(TMainForm& form, const QString& text) {
    ChatComboBox(form)->setEditText(text);
    SendButton(form)->click();
}

// Reads the drop-down's items in order, so that the kept lines can be compared as one list.
QStringList ListEntries(const QComboBox& box) {
    QStringList entries;
    for (int i = 0; i < box.count(); ++i) entries.append(box.itemText(i));
    return entries;
}

// A waiting window with a bare peer connected to it; the version line is read.
class ChatWithPeer : public FormFixture {
  protected:
    // Port 0 lets the system pick the listening port; the peer connects to whatever port the
    // server reports back.
    void SetUp() override {
        FormFixture::SetUp();
        MainFormOptions options = Options({QStringLiteral("/w")});
        options.port = 0;
        form = std::make_unique<TMainForm>(std::move(options));
        ASSERT_TRUE(S1(form)->isChecked());
        peer.ConnectTo(form->table().Link().Server().LocalPort());
        ASSERT_TRUE(WaitUntil([&] { return form->table().Linked(); }));
        // The form sends its version line first; reading through "ext" and then the rest of that
        // line leaves read_ at the first byte the test itself causes.
        ASSERT_EQ(ReadThrough("ext"), "ver1.0.3\r\next");
        ReadThrough("\r\n");
        // Chimes and events from connecting are set aside, so each test sees only its own.
        cues.played.clear();
        eventsAtStart = form->EventLog();
    }

    // The bytes received since the last call, up to and including `tail`
    // (all of them when `tail` does not come in time).
    QByteArray ReadThrough(const QByteArray& tail) {
        // The wait's result is ignored: on timeout the search below fails as well, and everything
        // received is returned, so the test's comparison shows what did arrive.
        WaitUntil([&] { return peer.Received().indexOf(tail, read_) >= 0; });
        const qsizetype at = peer.Received().indexOf(tail, read_);
        // With read_ at 0, "chtz\r\nab" received and tail "\r\n", at is 4 and end is 6, so
        // "chtz\r\n" is returned and read_ becomes 6.
        const qsizetype end = at < 0 ? peer.Received().size() : at + tail.size();
        const QByteArray bytes = peer.Received().mid(read_, end - read_);
        read_ = end;
        return bytes;
    }

    // Sends the peer's lines, then a chat line, and waits for that last one:
    // whatever the earlier lines did is done by then.
    void ReceiveThenMarker(const std::vector<QByteArray>& lines) {
        // All lines go in order over one connection, so once the marker shows in the chat log, the
        // earlier lines have already been handled.
        for (const QByteArray& line : lines) peer.Send(line + "\r\n");
        peer.Send("chtz\r\n");
        ASSERT_TRUE(WaitUntil([&] { return form->ChatLog().contains(kOpponent + "z"); }));
    }

    std::unique_ptr<TMainForm> form;
    RawPeer peer;
    QStringList eventsAtStart;

  private:
    // Offset into everything the peer has received; the bytes before it were already returned by
    // ReadThrough.
    qsizetype read_ = 0;
};

struct SendCase {
    const char* name;
    QString typed;
    QByteArray wire;  // empty: nothing is sent
    bool kept;        // goes into the drop-down list
};

// gtest prints a failing parameter with this, so the case's name shows instead of its fields.
void PrintTo(const SendCase& c, std::ostream* os) {
    *os << c.name;
}

class Sending : public ChatWithPeer, public ::testing::WithParamInterface<SendCase> {};

TEST_P(Sending, SendsShowsLogsAndKeepsTheLineAsItsKindWants) {
    const SendCase& c = GetParam();
    Say(*form, c.typed);
    // Even a line that sends nothing is shown in the own bubble and logged as typed, and the event
    // log gains nothing.
    EXPECT_EQ(MyChatLabel(form)->text(), c.typed);
    EXPECT_FALSE(MyChatLabel(form)->isHidden());
    EXPECT_FALSE(Image2(form)->isHidden());
    EXPECT_EQ(form->ChatLog(), QStringList{kOwn + c.typed});
    EXPECT_TRUE(ChatComboBox(form)->currentText().isEmpty());
    EXPECT_EQ(form->EventLog(), eventsAtStart);

    // A plain line after it: anything the first sent reaches the peer ahead of it.
    Say(*form, QStringLiteral("z"));
    // For a case with empty wire only the marker line may arrive; anything the first line sent
    // would come ahead of it.
    EXPECT_EQ(ReadThrough("chtz\r\n"), c.wire + "chtz\r\n");
    EXPECT_EQ(ListEntries(*ChatComboBox(form)),
              (c.kept ? QStringList{c.typed, "z"} : QStringList{"z"}));
}

// Only the exact lower-case ^shutup and ^unshutup, as the whole line, become egg1 and egg2 and are
// left out of the list. Any other line that begins with a caret is sent nowhere, while a caret
// after any other character, even a blank, is plain chat.
INSTANTIATE_TEST_SUITE_P(
    Lines, Sending,
    ::testing::Values(
        SendCase{"PlainLine", QStringLiteral("hello there"), "chthello there\r\n", true},
        SendCase{"ChineseLineGoesAsBig5", QStringLiteral("你好"), "cht\xA7\x41\xA6\x6E\r\n", true},
        SendCase{"BlanksAreALine", QStringLiteral("  "), "cht  \r\n", true},
        SendCase{"CaretNotFirstIsPlain", QStringLiteral("a^shutup"), "chta^shutup\r\n", true},
        SendCase{"BlankBeforeCaretIsPlain", QStringLiteral(" ^shutup"), "cht ^shutup\r\n", true},
        SendCase{"Shutup", QStringLiteral("^shutup"), "egg1\r\n", false},
        SendCase{"Unshutup", QStringLiteral("^unshutup"), "egg2\r\n", false},
        SendCase{"ShutupInCapitals", QStringLiteral("^SHUTUP"), "", false},
        SendCase{"UnshutupInOtherCase", QStringLiteral("^Unshutup"), "", false},
        SendCase{"ShutupWithTrailingBlank", QStringLiteral("^shutup "), "", false},
        SendCase{"OtherCaretText", QStringLiteral("^hello"), "", false},
        SendCase{"CaretAlone", QStringLiteral("^"), "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A click with nothing typed must change nothing; the marker sent after it shows that no bytes
// went ahead of it.
TEST_F(ChatWithPeer, AnEmptyBoxSendsShowsAndLogsNothing) {
    SendButton(form)->click();
    EXPECT_TRUE(form->ChatLog().isEmpty());
    EXPECT_TRUE(MyChatLabel(form)->isHidden());
    EXPECT_TRUE(Image2(form)->isHidden());
    EXPECT_EQ(form->EventLog(), eventsAtStart);
    EXPECT_EQ(ChatComboBox(form)->count(), 0);
    Say(*form, QStringLiteral("z"));
    EXPECT_EQ(ReadThrough("chtz\r\n"), "chtz\r\n");
}

// The list compares lines without regard to case and keeps the first spelling, yet every line is
// still sent and logged: five sends, five log lines, two entries.
TEST_F(ChatWithPeer, ALineSentAgainInAnyCaseGoesEachTimeButIsListedOnceInItsFirstForm) {
    for (const char* text : {"Hello", "bye", "hello", "HELLO", "Hello"}) Say(*form, text);
    EXPECT_EQ(ReadThrough("chtHello\r\nchtbye\r\nchthello\r\nchtHELLO\r\nchtHello\r\n"),
              "chtHello\r\nchtbye\r\nchthello\r\nchtHELLO\r\nchtHello\r\n");
    EXPECT_EQ(ListEntries(*ChatComboBox(form)), (QStringList{"Hello", "bye"}));
    EXPECT_EQ(form->ChatLog().size(), 5);
}

// The box stops taking input at 70 characters, so 75 key events leave 70, and Enter sends those 70
// as two bytes each.
TEST_F(ChatWithPeer, EnterInTheBoxSendsAtMostSeventyTypedCharacters) {
    form->show();
    QLineEdit* edit = ChatComboBox(form)->lineEdit();
    const QString elephant = QStringLiteral("象");
    for (int i = 0; i < 75; ++i)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, elephant, Qt::NoModifier);
    EXPECT_EQ(edit->text(), elephant.repeated(70));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(ReadThrough("\r\n"), "cht" + QByteArray("\xB6\x48").repeated(70) + "\r\n");
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_EQ(form->ChatLog(), QStringList{kOwn + elephant.repeated(70)});
}

// A plain peer gets Big5 as ever; the sender sees what the peer got.
TEST_F(ChatWithPeer, WhatBig5CannotCarryIsShownToTheSenderAsThePeerGetsIt) {
    // The peer gets '?' for the character Big5 lacks, and the bubble and the log show that same
    // text; only the drop-down keeps what was typed.
    Say(*form, QStringLiteral("a😀中"));
    EXPECT_EQ(ReadThrough("\r\n"),
              "cht"
              "a?\xA4\xA4"
              "\r\n");
    EXPECT_EQ(MyChatLabel(form)->text(), QStringLiteral("a?中"));
    EXPECT_EQ(form->ChatLog(), QStringList{kOwn + QStringLiteral("a?中")});
    EXPECT_EQ(ListEntries(*ChatComboBox(form)), QStringList{QStringLiteral("a😀中")})
        << "the list keeps what was typed";
}

// Received text is decoded for the bubble, but the log file keeps the bytes exactly as they came.
TEST_F(ChatWithPeer, BytesThatAreNotBig5ShowAsAStandInAndAreSavedAsTheyCame) {
    peer.Send("chtA\xFFZ\r\n");
    ASSERT_TRUE(WaitUntil([&] { return !form->ChatLog().isEmpty(); }));
    const QString shown = QStringLiteral("A\uFFFDZ");
    EXPECT_EQ(OpponentChatLabel(form)->text(), shown);
    // The log file holds its prefix in Big5, so the expected bytes are the converted prefix
    // followed by the raw text.
    const std::string prefix = Utf8ToBig5(kOpponent.toStdString());
    EXPECT_EQ(LogFileBytes(form->ChatLog()), QByteArray::fromStdString(prefix + "A\xFFZ\r\n"));
    TLogForm viewer(form.get(), LogKind::Chat);
    viewer.AddLines(form->ChatLog());
    const auto* view = viewer.findChild<QTextEdit*>(QStringLiteral("RichEdit1"));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->toPlainText().endsWith(shown));
}

struct ReceiveCase {
    const char* name;
    QByteArray line;
    QString shown;
};

void PrintTo(const ReceiveCase& c, std::ostream* os) {
    *os << c.name;
}

class Receiving : public ChatWithPeer, public ::testing::WithParamInterface<ReceiveCase> {};

// Any received chat text gives one chime named "message", adds no event, and leaves the send
// button usable.
TEST_P(Receiving, ShowsTheTextInTheOpponentBubbleLogsItAndChimes) {
    const ReceiveCase& c = GetParam();
    peer.Send(c.line);
    ASSERT_TRUE(WaitUntil([&] { return !form->ChatLog().isEmpty(); }));
    EXPECT_EQ(form->ChatLog(), QStringList{kOpponent + c.shown});
    EXPECT_EQ(OpponentChatLabel(form)->text(), c.shown);
    EXPECT_FALSE(OpponentChatLabel(form)->isHidden());
    EXPECT_FALSE(Image3(form)->isHidden());
    EXPECT_EQ(cues.played, QStringList{"message"});
    EXPECT_EQ(form->EventLog(), eventsAtStart);
    EXPECT_TRUE(SendButton(form)->isEnabled());
}

// The text after "cht" is taken whole: a bare "cht" gives an empty line, and text that looks like
// a command stays text, blanks included.
INSTANTIATE_TEST_SUITE_P(Lines, Receiving,
                         ::testing::Values(ReceiveCase{"ChineseText", "cht\xA7\x41\xA6\x6E\r\n",
                                                       QStringLiteral("你好")},
                                           ReceiveCase{"EmptyText", "cht\r\n", QString()},
                                           ReceiveCase{"BlanksAndCommandsStayText", "cht egg1 \r\n",
                                                       QStringLiteral(" egg1 ")}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChatWithPeer, WithSoundsOffAReceivedLineIsShownWithoutAChime) {
    S1(form)->setChecked(false);
    ReceiveThenMarker({});
    EXPECT_EQ(OpponentChatLabel(form)->text(), QStringLiteral("z"));
    EXPECT_TRUE(cues.played.isEmpty());
}

TEST_F(ChatWithPeer, AChatLineReplacesAMoveTextInTheOpponentBubbleAndGetsItsOwnTime) {
    form->Chat().ShowOpponentBubble(QStringLiteral("炮8進2"));
    HideOppoChatTimer(form)->stop();  // as if the move's time had nearly run out
    ReceiveThenMarker({});
    EXPECT_EQ(OpponentChatLabel(form)->text(), QStringLiteral("z"));
    // The chat line restarts the timer with its own 8000 ms rather than whatever the move's bubble
    // had left.
    EXPECT_TRUE(HideOppoChatTimer(form)->isActive());
    EXPECT_EQ(HideOppoChatTimer(form)->interval(), 8000);
}

// entryEnabled is the expected state of both the box and the send button after all the lines.
struct EggCase {
    const char* name;
    std::vector<QByteArray> lines;
    bool entryEnabled;
};

void PrintTo(const EggCase& c, std::ostream* os) {
    *os << c.name;
}

class ReceivingEgg : public ChatWithPeer, public ::testing::WithParamInterface<EggCase> {};

// Egg lines are neither shown nor logged, so the marker is the only chat line and the only bubble.
TEST_P(ReceivingEgg, SwitchesTheChatEntryOnlyForOneAndTwoAndShowsNothing) {
    const EggCase& c = GetParam();
    ReceiveThenMarker(c.lines);
    EXPECT_EQ(ChatComboBox(form)->isEnabled(), c.entryEnabled);
    EXPECT_EQ(SendButton(form)->isEnabled(), c.entryEnabled);
    EXPECT_EQ(form->ChatLog(), QStringList{kOpponent + "z"});
    EXPECT_EQ(form->EventLog(), eventsAtStart);
    EXPECT_EQ(cues.played, QStringList{"message"});  // the marker's chime only
    EXPECT_TRUE(MyChatLabel(form)->isHidden());
    EXPECT_TRUE(form->table().Linked());
}

// Only a line that is exactly egg1 turns the entry off, and only exactly egg2 turns it on. Another
// digit, no digit, extra characters, a blank or capitals are ignored, leaving the entry as it was:
// on at the start, off after an egg1.
INSTANTIATE_TEST_SUITE_P(
    Values, ReceivingEgg,
    ::testing::Values(EggCase{"OneSwitchesOff", {"egg1"}, false},
                      EggCase{"TwoSwitchesOnAgain", {"egg1", "egg2"}, true},
                      EggCase{"TwoWhileOnKeepsItOn", {"egg2"}, true},
                      EggCase{"OneTwiceStaysOff", {"egg1", "egg1"}, false},
                      EggCase{"OtherDigitLeavesItOff", {"egg1", "egg3"}, false},
                      EggCase{"NoValueLeavesItOff", {"egg1", "egg"}, false},
                      EggCase{"TwoWithMoreAfterLeavesItOff", {"egg1", "egg21"}, false},
                      EggCase{"OneWithMoreAfterLeavesItOn", {"egg12"}, true},
                      EggCase{"BlankBeforeOneLeavesItOn", {"egg 1"}, true},
                      EggCase{"CommandInCapitalsLeavesItOn", {"EGG1"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

using ChatBetweenWindows = LinkedForms;

// ^shutup from a locks only b's chat entry; b's other buttons, its log, its bubble and its chimes
// stay as they were, and a can still send. After ^unshutup b chats again, and a's log holds four
// lines: its greeting, its two commands and b's reply.
TEST_F(ChatBetweenWindows, LinesGoBothWaysAndShutupLocksOnlyThePeersEntryUntilUnshutup) {
    Link();
    // The linked windows stamp this time, not the one in the single-window prefixes.
    const QString opponent = QStringLiteral("[09:30:00]  對方> ");
    // Chimes from linking are cleared, so only the chat's chime is counted.
    cuesB.played.clear();
    Say(*a, QStringLiteral("你好"));
    ASSERT_TRUE(WaitUntil([&] { return !b->ChatLog().isEmpty(); }));
    EXPECT_EQ(b->ChatLog(), QStringList{opponent + QStringLiteral("你好")});
    EXPECT_EQ(OpponentChatLabel(b)->text(), QStringLiteral("你好"));
    EXPECT_EQ(cuesB.played, QStringList{"message"});

    const QStringList bEvents = b->EventLog();
    Say(*a, QStringLiteral("^shutup"));
    ASSERT_TRUE(WaitUntil([&] { return !SendButton(b)->isEnabled(); }));
    EXPECT_FALSE(ChatComboBox(b)->isEnabled());
    EXPECT_TRUE(NewGameButton(b)->isEnabled());
    EXPECT_EQ(b->ChatLog().size(), 1);
    EXPECT_EQ(OpponentChatLabel(b)->text(), QStringLiteral("你好"));
    EXPECT_EQ(b->EventLog(), bEvents);
    EXPECT_EQ(cuesB.played, QStringList{"message"});
    EXPECT_TRUE(SendButton(a)->isEnabled());
    EXPECT_EQ(a->ChatLog().last(), QStringLiteral("[09:30:00]  本機> ^shutup"));

    Say(*a, QStringLiteral("^unshutup"));
    ASSERT_TRUE(WaitUntil([&] { return SendButton(b)->isEnabled(); }));
    EXPECT_TRUE(ChatComboBox(b)->isEnabled());
    Say(*b, QStringLiteral("謝謝"));
    ASSERT_TRUE(WaitUntil([&] { return a->ChatLog().size() == 4; }));
    EXPECT_EQ(a->ChatLog().last(), opponent + QStringLiteral("謝謝"));
    EXPECT_EQ(b->ChatLog().size(), 2);
}

// The test waits until a reports the utf8 ability before sending; after that, characters Big5
// lacks reach b's log and bubble unchanged and also show unchanged in a's own bubble.
TEST_F(ChatBetweenWindows, CharactersOutsideBig5ArriveIntactBetweenCopiesOfOurs) {
    Link();
    ASSERT_TRUE(WaitUntil([&] { return a->table().Link().Abilities().utf8; }));
    const QString text = QStringLiteral("𠀀 😀 你好");
    Say(*a, text);
    ASSERT_TRUE(WaitUntil([&] { return !b->ChatLog().isEmpty(); }));
    EXPECT_EQ(b->ChatLog(), QStringList{QStringLiteral("[09:30:00]  對方> ") + text});
    EXPECT_EQ(OpponentChatLabel(b)->text(), text);
    EXPECT_EQ(MyChatLabel(a)->text(), text);
}

}  // namespace
}  // namespace tolvan::testing
