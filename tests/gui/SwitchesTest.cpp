// The command-line switches: "/w" waits, "/j ADDRESS" connects after its
// pause, a record's file name opens the record, anything else does nothing. The pause of "/j" is a
// timer; the test looks at the window as it stands while the timer runs, then lets it fire.
#include <sys/stat.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "main/review/GameReview.h"
#include "net/WSocket.h"
#include "shell/Modal.h"
#include "shell/Settings.h"
#include "tests/gui/LinkedForms.h"

namespace tolvan::testing {
namespace {

// The status "/w" must show at once, both in the label and as the only event-log line, and the
// same string is expected again once the two copies link.
const QString kWaiting = QStringLiteral("等候連線...");

// How the window looked while its "/j" pause ran.
struct PauseSeen {
    // Always set to kTestPauseMs by Seen.
    int ms = 0;
    // Seen always sets this to true; the join test asserts it before reading the other fields.
    bool formFound = false;
    // Whether RadioButton2 was already checked while the pause ran.
    bool connectModeChosen = false;
    // The IP box's text during the pause; it should still show the saved address and not the one
    // given to "/j".
    QString address;
    // How many event-log lines existed during the pause; zero means nothing was reported early.
    qsizetype events = 0;
    bool lookingUp = false;
    // The IP setting as it stood during the pause, to show that "/j" had not saved its address
    // yet.
    QString savedAddress;
};

// Each Build keeps its form alive in forms_ until the fixture ends. The fixture also gathers every
// modal box's text in boxes and one PauseSeen in pauses for each form that was still in its "/j"
// pause when it was built.
class Switches : public FormFixture {
  protected:
    TMainForm& Build(QStringList arguments, std::uint16_t port = 0) {
        // Options overrides the port and shortens the join pause, so that every form in these
        // tests waits 60 ms instead of the default.
        MainFormOptions options = Options(std::move(arguments));
        options.port = port;
        options.joinPauseMs = kTestPauseMs;
        forms_.push_back(std::make_unique<TMainForm>(std::move(options)));
        TMainForm& form = *forms_.back();
        // The handler has to be connected before the event loop runs, or startupFinished would
        // fire with nobody listening and the afterPause checks would be skipped.
        if (afterPause) {
            QObject::connect(&form, &TMainForm::startupFinished, &form,
                             [this, &form] { afterPause(form); });
        }
        // Forms with no switch, with "/w" or with a record's name finish startup inside the
        // constructor, so they add no entry to pauses; tests rely on this to tell whether a pause
        // happened.
        if (!form.StartupDone()) {
            // The snapshot has to be taken before any waiting, because once events are processed
            // the timer can fire and the window changes.
            pauses.push_back(Seen(form));
            // If startup never finishes, WaitUntil's false result fails the test here instead of
            // letting later checks read a form that is still paused.
            EXPECT_TRUE(WaitUntil([&] { return form.StartupDone(); }));
            // Nothing happened before the pause was over.
            EXPECT_GE(sinceBuilt_.elapsed(), kTestPauseMs - 5);
        }
        return form;
    }

    // 60 ms stands in for the default 4000 ms that the join test pins, which keeps the pause
    // measurable without slowing each test by seconds.
    static constexpr int kTestPauseMs = 60;
    // Looks at the window the moment its "/j" pause is over.
    std::function<void(TMainForm&)> afterPause;

    // Writes the settings an earlier run would have left behind, so the next form starts with this
    // address in its IP box.
    static void SaveAddress(const QString& address) {
        CreateSettingsKey(kSettingsKey);
        WriteSetting(kSettingsKey, QStringLiteral("FirstRun"), QStringLiteral("0"));
        WriteSetting(kSettingsKey, QStringLiteral("IP"), address);
        WriteSetting(kSettingsKey, QStringLiteral("Sounds"), QStringLiteral("1"));
    }

    static QString SavedAddress() { return ReadSetting(kSettingsKey, QStringLiteral("IP")); }

    // One entry per Build whose form was still paused; an empty vector means no form paused.
    std::vector<PauseSeen> pauses;
    // Each modal box's text, in the order the boxes were raised.
    QStringList boxes;

  private:
    // Called before the event loop gets a chance to run, so it shows the window as it stands
    // during the pause.
    PauseSeen Seen(const TMainForm& form) const {
        PauseSeen seen;
        seen.ms = kTestPauseMs;
        seen.savedAddress = SavedAddress();
        seen.formFound = true;
        seen.connectModeChosen = RadioButton2(form)->isChecked();
        seen.address = IPEdit(form)->text();
        seen.events = form.EventLog().size();
        seen.lookingUp = form.table().Link().Client().IsLookingUp();
        return seen;
    }

    // Started when the fixture is built, so the elapsed check in Build measures from the fixture
    // and not from each form. A lambda is used because QElapsedTimer cannot be started in its
    // constructor.
    QElapsedTimer sinceBuilt_ = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();

    // Answers each box with 0 and records its "text" property, so no box blocks the test. Because
    // it is declared before forms_, it is destroyed after the forms, and boxes raised while forms
    // are torn down still get an answer.
    ScopedModalAnswerer answerer_{[this](QDialog& box) {
        boxes.append(box.property("text").toString());
        return 0;
    }};
    std::vector<std::unique_ptr<TMainForm>> forms_;
};

// name serves both as the gtest case name, through CaseName, and as the printed parameter, through
// PrintTo.
struct ArgumentsCase {
    const char* name;
    QStringList arguments;
};

std::string CaseName(const ::testing::TestParamInfo<ArgumentsCase>& info) {
    return info.param.name;
}

// gtest picks up this overload, so a failure prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const ArgumentsCase& c, std::ostream* os) {
    *os << c.name;
}

class NotASwitch : public Switches, public ::testing::WithParamInterface<ArgumentsCase> {};

// None of these arguments may pause, choose a mode, listen, look up a host or raise a box.
TEST_P(NotASwitch, LeavesTheWindowWithNoModeAndNothingOpen) {
    TMainForm& form = Build(GetParam().arguments);
    EXPECT_TRUE(pauses.empty());
    EXPECT_FALSE(RadioButton1(form)->isChecked());
    EXPECT_FALSE(RadioButton2(form)->isChecked());
    // Nothing reported: the label still says how to begin.
    EXPECT_EQ(ComputerChatLabel(form)->text(), QStringLiteral("等候連線、\n連線，或\n與電腦對弈"));
    EXPECT_TRUE(form.EventLog().isEmpty());
    EXPECT_TRUE(IPEdit(form)->isHidden());
    EXPECT_NE(form.table().Link().Server().state(), WSocket::State::Listening);
    EXPECT_FALSE(form.table().Link().Client().IsLookingUp());
    EXPECT_EQ(form.table().Link().Client().state(), WSocket::State::Closed);
    EXPECT_TRUE(boxes.isEmpty());
}

// Together these cases require an exact lowercase "/w" or "/j" as the first argument, with the
// address as a separate second argument. A capital letter, a hyphen, a trailing blank, a longer
// word or a different order all count as no switch.
INSTANTIATE_TEST_SUITE_P(
    Arguments, NotASwitch,
    ::testing::Values(ArgumentsCase{"None", {}}, ArgumentsCase{"WaitInCapitals", {"/W"}},
                      ArgumentsCase{"WaitWithHyphen", {"-w"}},
                      ArgumentsCase{"JoinInCapitals", {"/J", "127.0.0.1"}},
                      ArgumentsCase{"JoinWithHyphen", {"-j", "127.0.0.1"}},
                      ArgumentsCase{"WaitWithTrailingBlank", {"/w "}},
                      ArgumentsCase{"LongerWord", {"/wait"}},
                      ArgumentsCase{"JoinRunTogetherWithAddress", {"/j127.0.0.1"}},
                      ArgumentsCase{"EmptyFirstThenWait", {"", "/w"}},
                      ArgumentsCase{"AddressFirstThenJoin", {"127.0.0.1", "/j"}}),
    CaseName);

class WaitSwitch : public Switches, public ::testing::WithParamInterface<ArgumentsCase> {};

TEST_P(WaitSwitch, ListensAndShowsTheWaitingStatusAsSoonAsTheWindowIsBuilt) {
    TMainForm& form = Build(GetParam().arguments);
    EXPECT_TRUE(RadioButton1(form)->isChecked());
    EXPECT_FALSE(RadioButton2(form)->isChecked());
    EXPECT_EQ(form.table().Link().Server().state(), WSocket::State::Listening);
    // The form is built with port 0, yet a real port is expected, so the server must have been
    // given a free port.
    EXPECT_NE(form.table().Link().Server().LocalPort(), 0);
    EXPECT_EQ(ComputerChatLabel(form)->text(), kWaiting);
    // The expected stamp assumes every event line reads 14:05:09.
    EXPECT_EQ(form.EventLog(), QStringList{QStringLiteral("[14:05:09] ") + kWaiting});
    EXPECT_TRUE(IPEdit(form)->isHidden());
    EXPECT_TRUE(ConnectButton(form)->isHidden());
    EXPECT_TRUE(pauses.empty());
}

INSTANTIATE_TEST_SUITE_P(Arguments, WaitSwitch,
                         ::testing::Values(ArgumentsCase{"Alone", {"/w"}},
                                           ArgumentsCase{"WithAnAddressAfter", {"/w", "10.1.1.1"}}),
                         CaseName);

TEST_F(Switches, JoinPausesBeforeAnythingThenConnectsToTheAddressAndSavesIt) {
    SaveAddress(QStringLiteral("10.9.8.7"));
    bool checked = false;
    // Runs from startupFinished; checked proves it ran at all, since no call would mean none of
    // its expectations were checked.
    afterPause = [&](TMainForm& form) {
        checked = true;
        EXPECT_TRUE(RadioButton2(form)->isChecked());
        EXPECT_FALSE(IPEdit(form)->isHidden());
        EXPECT_EQ(IPEdit(form)->text(), QStringLiteral("127.0.0.1"));
        EXPECT_TRUE(form.table().Link().Client().IsLookingUp());
        EXPECT_FALSE(RadioButton1(form)->isEnabled());
        EXPECT_FALSE(ConnectButton(form)->isEnabled());
        EXPECT_TRUE(DisconnectButton(form)->isEnabled());
        EXPECT_EQ(SavedAddress(), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(form.EventLog(), QStringList{"[14:05:09] 連線中..."});
    };
    Build({"/j", "127.0.0.1"});
    EXPECT_TRUE(checked);

    ASSERT_EQ(pauses.size(), 1u);
    // Pins the default pause that real starts use.
    EXPECT_EQ(MainFormOptions{}.joinPauseMs, 4000);
    const PauseSeen& seen = pauses.front();
    ASSERT_TRUE(seen.formFound);
    EXPECT_FALSE(seen.connectModeChosen);
    EXPECT_EQ(seen.address, QStringLiteral("10.9.8.7"));
    EXPECT_EQ(seen.events, 0);
    EXPECT_FALSE(seen.lookingUp);
    EXPECT_EQ(seen.savedAddress, QStringLiteral("10.9.8.7"));
    EXPECT_TRUE(boxes.isEmpty());
}

// Host names run up to 253 characters; none is cut short on the way to the
// call, the setting, or the next start.
TEST_F(Switches, JoinKeepsALongHostNameWholeInTheBoxAndTheSetting) {
    // The trailing dot makes the name fully qualified, and it has to survive unchanged.
    const QString name = QStringLiteral("a-rather-long-host-name.example.invalid.");
    ASSERT_EQ(name.size(), 40);
    TMainForm& form = Build({"/j", name});
    EXPECT_EQ(IPEdit(form)->text(), name);
    EXPECT_EQ(SavedAddress(), name);
    // A second form with no switch shows whatever the first form saved.
    TMainForm& next = Build({});
    EXPECT_EQ(IPEdit(next)->text(), name);
    const QString longest = QStringLiteral("x").repeated(253);
    // Types 255 characters; the box keeps only the first 253.
    IPEdit(next)->setText(longest + QStringLiteral("yz"));
    EXPECT_EQ(IPEdit(next)->text(), longest);
}

class JoinWithoutAddress : public Switches, public ::testing::WithParamInterface<ArgumentsCase> {};

// With no address, or an empty one, the pause still runs; afterwards one box asks for the address.
// Connect mode is chosen but nothing is dialled, the controls stay usable and no status line
// appears.
TEST_P(JoinWithoutAddress, AsksForTheAddressAndConnectsNowhere) {
    TMainForm& form = Build(GetParam().arguments);
    ASSERT_EQ(pauses.size(), 1u);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("請輸入伺服器位置")});
    EXPECT_TRUE(RadioButton2(form)->isChecked());
    EXPECT_TRUE(IPEdit(form)->text().isEmpty());
    EXPECT_FALSE(form.table().Link().Client().IsLookingUp());
    EXPECT_EQ(form.table().Link().Client().state(), WSocket::State::Closed);
    EXPECT_TRUE(ConnectButton(form)->isEnabled());
    EXPECT_TRUE(RadioButton1(form)->isEnabled());
    EXPECT_EQ(SavedAddress(), QStringLiteral("127.0.0.1"));  // the first run's, untouched
    EXPECT_TRUE(form.EventLog().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Arguments, JoinWithoutAddress,
                         ::testing::Values(ArgumentsCase{"Missing", {"/j"}},
                                           ArgumentsCase{"Empty", {"/j", ""}}),
                         CaseName);

TEST_F(Switches, AWaitingCopyAndAJoiningCopyComeUpLinked) {
    TMainForm& waiting = Build({"/w"});
    const std::uint16_t port = waiting.table().Link().Server().LocalPort();
    ASSERT_NE(port, 0);
    // The joining copy is given the waiting copy's port, so both run in this process and link to
    // each other.
    TMainForm& joining = Build({"/j", "127.0.0.1"}, port);
    ASSERT_TRUE(WaitUntil([&] { return waiting.table().Linked() && joining.table().Linked(); }));
    EXPECT_EQ(waiting.EventLog(), (QStringList{QStringLiteral("[14:05:09] ") + kWaiting,
                                               "[14:05:09] 已和 127.0.0.1 連線"}));
    EXPECT_EQ(joining.EventLog(),
              (QStringList{"[14:05:09] 連線中...", "[14:05:09] 已連線到 127.0.0.1"}));

    // A line after the version lines gets through: both kept the session.
    ChatComboBox(joining)->setEditText(QStringLiteral("hi"));
    SendButton(joining)->click();
    ASSERT_TRUE(WaitUntil([&] { return !waiting.ChatLog().isEmpty(); }));
    EXPECT_EQ(waiting.ChatLog(), QStringList{"[14:05:09]  對方> hi"});
    EXPECT_TRUE(waiting.table().Linked());
    EXPECT_TRUE(joining.table().Linked());
}

// As the desktop passes a record opened from it: the name alone, the ending in any case.
TEST_F(Switches, ARecordsNameOpensItToStepThrough) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The Chinese name and the upper-case ".PGN" ending follow the test's comment above.
    const QString path = folder.filePath(QStringLiteral("紅方-綠方-20261214.PGN"));
    QFile record(path);
    ASSERT_TRUE(record.open(QIODevice::WriteOnly));
    // A header and two moves; once the record is open, ShownPly is expected to be 2, the last of
    // them.
    record.write("[Event \"x\"]\n\n1. h2e2 h9g7 *\n");
    record.close();

    TMainForm& form = Build({path});
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    ASSERT_TRUE(form.Review().Reviewing());
    EXPECT_EQ(form.Review().ShownPly(), 2);
    EXPECT_TRUE(form.windowTitle().contains(QFileInfo(path).fileName()))
        << form.windowTitle().toStdString();
    EXPECT_NE(form.table().Link().Server().state(), WSocket::State::Listening);
}

// Whatever stands there under a record's name, opening it never waits: a box names it.
TEST_F(Switches, ARecordThatCannotBeReadIsNamedInABoxAndNothingOpens) {
    // A missing file, a directory and a FIFO all stand under a record's name. Opening the FIFO for
    // reading could wait for a writer forever, so a return from Build at all is part of what is
    // checked.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString missing = folder.filePath(QStringLiteral("missing.pgn"));
    const QString directory = folder.filePath(QStringLiteral("folder.pgn"));
    ASSERT_TRUE(QDir().mkdir(directory));
    const QString fifo = folder.filePath(QStringLiteral("fifo.pgn"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path : {missing, directory, fifo}) {
        // Cleared on each pass so that every path must raise exactly one box of its own.
        boxes.clear();
        TMainForm& form = Build({path});
        EXPECT_FALSE(form.Review().Reviewing()) << path.toStdString();
        ASSERT_EQ(boxes.size(), 1) << path.toStdString();
        EXPECT_TRUE(boxes.front().contains(path)) << boxes.front().toStdString();
    }
}

}  // namespace
}  // namespace tolvan::testing
