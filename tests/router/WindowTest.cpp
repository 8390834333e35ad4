// The real window waiting behind the namespace router of run_router_tests.py:
// its status line, event log and 本機IP地址 as the router answers, and the
// router's own list and an outside caller's view as the window waits, leaves
// waiting and closes. The harness names the namespaces (TOLVAN_ROUTER_NS) and
// the outside network (TOLVAN_ROUTER_WAN) and picks the test for its router.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "main/ImageControl.h"
#include "main/MainForm.h"
#include "shell/Modal.h"
#include "shell/Settings.h"
#include "tests/gui/Controls.h"

using namespace tolvan::controls;

namespace tolvan {
namespace {

const QString kHome = QStringLiteral("192.168.77.2");
const QString kOtherHome = QStringLiteral("192.168.77.3");
const QString kWaiting = QStringLiteral("等候連線...");
const QString kNoRouter = QStringLiteral("找不到可自動開放連接埠的路由器（UPnP/NAT-PMP）");
const QString kAbandoned =
    QStringLiteral("路由器的 UPnP 回應過長或太慢，已放棄自動開放連接埠 2003");
// What a device that never stops talking may cost the program, at most.
constexpr long kMemoryBoundKb = 5 * 1024;
const QByteArray kVersionLine = QByteArrayLiteral("ver1.0.3\r\n");
constexpr int kRouterAnswerMs = 8000;

QString Namespace(const char* name) {
    return qEnvironmentVariable("TOLVAN_ROUTER_NS") + QLatin1Char('-') + QLatin1String(name);
}

QString Wan() {
    return qEnvironmentVariable("TOLVAN_ROUTER_WAN") + QStringLiteral(".1");
}

QString Mapped() {
    return QStringLiteral("路由器已開放連接埠 2003，外部地址 ") + Wan();
}

// Runs a command in one of the harness's namespaces while the window's event
// loop keeps turning (the window may have to answer it); its output.
QByteArray RunIn(const char* name, const QStringList& command) {
    QProcess process;
    process.start(
        QStringLiteral("ip"),
        QStringList{QStringLiteral("netns"), QStringLiteral("exec"), Namespace(name)} + command);
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 10000)) {
        process.kill();
        process.waitForFinished(1000);
    }
    return process.readAllStandardOutput().trimmed();
}

// The router's forwards as "address:port".
QStringList Redirects() {
    const QByteArray chain =
        RunIn("router", {QStringLiteral("nft"), QStringLiteral("list"), QStringLiteral("chain"),
                         QStringLiteral("inet"), QStringLiteral("filter"),
                         QStringLiteral("prerouting_miniupnpd")});
    QStringList found;
    const QByteArray marker = "dnat ip to ";
    for (const QByteArray& line : chain.split('\n'))
        if (const qsizetype at = line.indexOf(marker); at >= 0)
            found.append(QString::fromUtf8(line.mid(at + marker.size()).trimmed()));
    return found;
}

// What the home has sent to the router itself (SSDP, NAT-PMP, its HTTP port).
int PacketsToRouter() {
    const QByteArray counter =
        RunIn("router", {QStringLiteral("nft"), QStringLiteral("list"), QStringLiteral("counter"),
                         QStringLiteral("inet"), QStringLiteral("watch"), QStringLiteral("asked")});
    const qsizetype at = counter.indexOf("packets ");
    return at < 0 ? -1 : counter.mid(at + 8).split(' ').front().toInt();
}

// Calls port 2003 from a namespace: the first line, or nothing when refused.
QByteArray Dial(const char* from, const QString& address) {
    static const QString script = QStringLiteral(
        "import socket,sys\n"
        "s=socket.create_connection((sys.argv[1],2003),timeout=3)\n"
        "data=b''\n"
        "while not data.endswith(b'\\n'):\n"
        "    more=s.recv(64)\n"
        "    if not more: break\n"
        "    data+=more\n"
        "sys.stdout.write(data.hex())\n");
    return QByteArray::fromHex(
        RunIn(from, {QStringLiteral("python3"), QStringLiteral("-c"), script, address}));
}

bool EventLogHas(const TMainForm& form, const QString& text) {
    for (const QString& line : form.EventLog())
        if (line.endsWith(text)) return true;
    return false;
}

qsizetype EventLogCount(const TMainForm& form, const QString& text) {
    return std::count_if(form.EventLog().begin(), form.EventLog().end(),
                         [&](const QString& line) { return line.contains(text); });
}

// How far this process's resident memory rises above what it is when made, in kB.
class MemoryWatch {
  public:
    MemoryWatch() {
        // The peak (VmHWM) starts again from the present size.
        std::ofstream("/proc/self/clear_refs") << "5";
        start_ = Field("VmRSS:");
    }
    long Growth() const { return Field("VmHWM:") - start_; }

  private:
    static long Field(const std::string& name) {
        std::ifstream status("/proc/self/status");
        std::string word;
        while (status >> word)
            if (word == name && status >> word) return std::stol(word);
        return -1;
    }
    long start_ = 0;
};

// The lines 本機IP地址 shows, and what its copy button puts on the clipboard.
struct ShownAddresses {
    QStringList lines;
    QString copied;
};

ShownAddresses AskAddresses(TMainForm& form) {
    ShownAddresses shown;
    QApplication::clipboard()->clear();
    ScopedModalAnswerer answer([&](QDialog& dialog) {
        if (auto* list = dialog.findChild<QLabel*>(QStringLiteral("AddressList")))
            shown.lines = list->text().split(QLatin1Char('\n'));
        if (auto* copy = dialog.findChild<QPushButton*>(QStringLiteral("CopyAddressButton")))
            copy->click();
        return int(QDialog::Accepted);
    });
    GetIP(form)->trigger();
    shown.copied = QApplication::clipboard()->text();
    return shown;
}

class RouterWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("TOLVAN_ROUTER_NS"))
            GTEST_SKIP() << "runs inside run_router_tests.py's namespaces";
    }

    // A copy started with "/w" on port 2003, the switch as given.
    TMainForm& Open(bool routerSwitch = true) {
        WriteSetting(kSettingsKey, QStringLiteral("RouterPort"),
                     routerSwitch ? QStringLiteral("1") : QStringLiteral("0"));
        MainFormOptions options;
        options.arguments = {QStringLiteral("/w")};
        form = std::make_unique<TMainForm>(std::move(options));
        return *form;
    }

    bool StatusBecomes(const QString& text) {
        return QTest::qWaitFor([&] { return Status() == text; }, kRouterAnswerMs);
    }
    QString Status() const { return ComputerChatLabel(form)->text(); }

    std::unique_ptr<TMainForm> form;
};

// Run with UPnP and with NAT-PMP.
TEST_F(RouterWindow, OpensThePortWhileWaitingAndClosesItWhenWaitingEnds) {
    TMainForm& copy = Open();
    EXPECT_TRUE(copy.table().Waiting());
    EXPECT_EQ(Status(), kWaiting) << "the waiting status comes first, untouched";
    ASSERT_TRUE(StatusBecomes(Mapped())) << Status().toStdString();
    EXPECT_EQ(Redirects(), QStringList{kHome + QStringLiteral(":2003")});
    EXPECT_EQ(Dial("internet", Wan()), kVersionLine) << "the caller in another home is answered";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !copy.table().Linked(); }, 5000)) << "the caller left";

    const ShownAddresses shown = AskAddresses(copy);
    ASSERT_FALSE(shown.lines.isEmpty());
    EXPECT_EQ(shown.lines.front(), Wan() + QStringLiteral("（外部）"));
    EXPECT_TRUE(shown.lines.contains(kHome));
    EXPECT_EQ(shown.copied, Wan()) << "the address to give is the outside one";

    // Connect mode: the router forgets the port and the outside is refused.
    RadioButton2(copy)->setChecked(true);
    EXPECT_TRUE(QTest::qWaitFor([] { return Redirects().isEmpty(); }, kRouterAnswerMs))
        << Redirects().join(' ').toStdString();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return EventLogHas(copy, QStringLiteral("路由器已關閉連接埠 2003")); }, 3000));
    EXPECT_TRUE(Dial("internet", Wan()).isEmpty());
    EXPECT_FALSE(AskAddresses(copy).lines.join(' ').contains(QStringLiteral("外部")));

    // Waiting again opens it again; closing the window closes it.
    RadioButton1(copy)->setChecked(true);
    ASSERT_TRUE(StatusBecomes(Mapped())) << Status().toStdString();
    EXPECT_EQ(Redirects(), QStringList{kHome + QStringLiteral(":2003")});
    form.reset();
    EXPECT_TRUE(Redirects().isEmpty()) << "the window's end removed the mapping";
}

TEST_F(RouterWindow, APortForwardedToAnotherComputerIsToldAndLeftAlone) {
    TMainForm& copy = Open();
    ASSERT_TRUE(StatusBecomes(QStringLiteral("路由器的連接埠 2003 已轉到另一台電腦")))
        << Status().toStdString();
    EXPECT_EQ(Redirects(), QStringList{kOtherHome + QStringLiteral(":2003")});
    EXPECT_FALSE(AskAddresses(copy).lines.join(' ').contains(QStringLiteral("外部")));
    form.reset();
    EXPECT_EQ(Redirects(), QStringList{kOtherHome + QStringLiteral(":2003")});
}

TEST_F(RouterWindow, ASharedOutsideAddressIsToldAsDoubleNat) {
    TMainForm& copy = Open();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Status().contains(QStringLiteral("其他地方的電腦無法直接連到這台電腦")); },
        kRouterAnswerMs))
        << Status().toStdString();
    EXPECT_TRUE(Redirects().isEmpty());
    EXPECT_FALSE(AskAddresses(copy).lines.join(' ').contains(QStringLiteral("外部")));
}

TEST_F(RouterWindow, NoRouterIsOnlyLoggedAndWaitingWorksAtOnce) {
    TMainForm& copy = Open();
    ASSERT_TRUE(copy.table().Waiting());
    // The router search has only begun: a caller on the local network is answered now.
    EXPECT_EQ(Dial("router", kHome), kVersionLine);
    EXPECT_FALSE(EventLogHas(copy, kNoRouter));
    EXPECT_TRUE(QTest::qWaitFor([&] { return EventLogHas(copy, kNoRouter); }, kRouterAnswerMs));
    EXPECT_NE(Status(), kNoRouter) << "the event log only";
}

// run_router_tests.py's fake router answers the search, then sends a
// description that never ends.
TEST_F(RouterWindow, AnEndlessDescriptionIsGivenUpAndWaitingGoesOn) {
    TMainForm& copy = Open();
    ASSERT_TRUE(copy.table().Waiting());
    const MemoryWatch memory;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return EventLogHas(copy, kAbandoned) || memory.Growth() > kMemoryBoundKb; },
        kRouterAnswerMs));
    std::cout << "memory growth while the description came: " << memory.Growth() << " kB\n";
    EXPECT_LT(memory.Growth(), kMemoryBoundKb);
    EXPECT_EQ(EventLogCount(copy, kAbandoned), 1);
    EXPECT_EQ(EventLogCount(copy, QStringLiteral("路由器")), 1) << "nothing else about the router";
    EXPECT_EQ(Status(), kWaiting) << "the event log only";
    EXPECT_EQ(Dial("router", kHome), kVersionLine) << "waiting goes on";
    EXPECT_LT(memory.Growth(), kMemoryBoundKb);
}

TEST_F(RouterWindow, TheSwitchOffSendsTheRouterNothingUntilTurnedOn) {
    TMainForm& copy = Open(false);
    EXPECT_FALSE(RouterPort1(copy)->isChecked());
    ASSERT_TRUE(copy.table().Waiting());
    // Longer than a search takes with the switch on.
    QTest::qWait(3500);
    EXPECT_EQ(PacketsToRouter(), 0);
    EXPECT_EQ(Status(), kWaiting);
    EXPECT_EQ(Dial("router", kHome), kVersionLine) << "waiting itself goes on";

    RouterPort1(copy)->trigger();
    EXPECT_EQ(ReadSetting(kSettingsKey, QStringLiteral("RouterPort")), QStringLiteral("1"));
    ASSERT_TRUE(StatusBecomes(Mapped())) << Status().toStdString();
    EXPECT_GT(PacketsToRouter(), 0);
}

}  // namespace
}  // namespace tolvan
