#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include "shell/HelpPage.h"
#include "shell/WebPage.h"
#include "shell/XdgDefaultApp.h"

namespace tolvan {
namespace {

struct CutCase {
    const char* name;
    const char* command;
    const char* program;
};

class CutCommandTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutCommandTest, LeavesTheProgram) {
    EXPECT_EQ(CutCommandToProgram(QString::fromUtf8(GetParam().command)).toStdString(),
              GetParam().program);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CutCommandTest,
    ::testing::Values(
        CutCase{"QuotedPathOptionsAndPlaceholder",
                R"("C:\Program Files\Browser\browser.exe" -nohome "%1")",
                R"(C:\Program Files\Browser\browser.exe)"},
        CutCase{"QuotedPathWithBlanks", R"("/opt/my browser/run" %u)", "/opt/my browser/run"},
        CutCase{"BareProgramAndPlaceholder", "firefox %u", "firefox"},
        CutCase{"UnquotedPathKeepsItsOptions", "browser --new-window %U", "browser --new-window"},
        CutCase{"NoPlaceholderNoQuotesUsedWholeLessTrailingBlanks", "/usr/bin/browser   ",
                "/usr/bin/browser"},
        CutCase{"PercentInsideThePathCutsThere", "/opt/100%/browser %u", "/opt/100"},
        CutCase{"QuoteAfterTheProgramCutsThere", R"(browser "file.html")", "browser"},
        CutCase{"UnclosedQuote", R"("/opt/browser -x %u)", "/opt/browser -x"},
        CutCase{"OnlyAPlaceholder", "%u", ""}, CutCase{"OnlyAQuote", R"(")", ""},
        CutCase{"TwoQuotes", R"("")", ""}, CutCase{"Empty", "", ""},
        CutCase{"OnlyBlanks", "   ", ""}),
    [](const auto& info) { return std::string(info.param.name); });

void WriteFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A desktop of our own in a temporary folder: the XDG folders point into it.
class XdgDesktopTest : public ::testing::Test {
  protected:
    XdgDesktopTest() {
        Point("XDG_CONFIG_HOME", "config");
        Point("XDG_CONFIG_DIRS", "etc");
        Point("XDG_DATA_HOME", "data");
        Point("XDG_DATA_DIRS", "share");
        Save("XDG_CURRENT_DESKTOP");
        qunsetenv("XDG_CURRENT_DESKTOP");
    }
    ~XdgDesktopTest() override {
        for (const auto& [name, value] : saved_) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }

    QString Path(const QString& relative) const { return root_.filePath(relative); }

    void Register(const QString& mimeAppsFolder, const QByteArray& ids) {
        WriteFile(Path(mimeAppsFolder + "/mimeapps.list"),
                  "[Added Associations]\ntext/html=wrong.desktop;\n\n"
                  "[Default Applications]\ntext/plain=wrong.desktop\ntext/html=" +
                      ids + "\n");
    }
    void Install(const QString& applicationsFolder, const QString& id, const QByteArray& exec) {
        WriteFile(Path(applicationsFolder + "/" + id),
                  "[Desktop Entry]\nType=Application\nName=Browser\nExec=" + exec +
                      "\n\n[Desktop Action new]\nExec=wrong %u\n");
    }

  private:
    void Save(const char* name) {
        saved_.emplace_back(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
    }
    void Point(const char* name, const char* folder) {
        Save(name);
        qputenv(name, Path(folder).toUtf8());
    }

    QTemporaryDir root_;
    std::vector<std::pair<const char*, QByteArray>> saved_;
};

TEST_F(XdgDesktopTest, UserConfigurationComesBeforeTheSystemLists) {
    Register("share/applications", "system.desktop");
    Register("config", "mine.desktop");
    Install("share/applications", "system.desktop", "system-browser %u");
    Install("share/applications", "mine.desktop", "my-browser %u");
    EXPECT_EQ(DefaultApplicationCommand("text/html"), QStringLiteral("my-browser %u"));
}

TEST_F(XdgDesktopTest, AnEntryNotInstalledFallsThroughToTheNextOne) {
    Register("config", "gone.desktop;second.desktop;");
    Register("etc", "third.desktop");
    Install("data/applications", "second.desktop", R"("/opt/a\sbrowser" %U)");
    Install("share/applications", "third.desktop", "third %u");
    EXPECT_EQ(DefaultApplicationCommand("text/html"), QStringLiteral(R"("/opt/a browser" %U)"));
}

TEST_F(XdgDesktopTest, NothingRegisteredGivesNoCommand) {
    Install("share/applications", "browser.desktop", "browser %u");
    EXPECT_EQ(DefaultApplicationCommand("text/html"), QString());
    OpenWebPage(QStringLiteral("file:///nowhere.html"));  // quietly does nothing
}

// The registered program is a script that writes down the arguments it got.
TEST_F(XdgDesktopTest, TheUrlReachesTheBrowserAsOneArgumentWithoutAShell) {
    const QString script = Path("bin dir/browser");
    const QString record = Path("arguments");
    WriteFile(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + record.toUtf8() +
                          ".part'\nmv '" + record.toUtf8() + ".part' '" + record.toUtf8() + "'\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Register("config", "browser.desktop");
    Install("data/applications", "browser.desktop", "\"" + script.toUtf8() + "\" --new %u");

    const QString marker = Path("shell-ran");
    const QString url =
        "file:///tmp/a b/x.html?q=\"it's\";$(touch " + marker + ")&`touch " + marker + "`|tee x";
    OpenWebPage(url);

    QDeadlineTimer patience(30000);
    while (!QFile::exists(record) && !patience.hasExpired()) QThread::msleep(20);
    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the browser was not started";
    EXPECT_EQ(QString::fromUtf8(file.readAll()), "1\n" + url + "\n");
    EXPECT_FALSE(QFile::exists(marker));
}

TEST(HelpPageTest, IsTheFileBesideTheProgram) {
    const QUrl url = HelpPageUrl();
    EXPECT_TRUE(url.isLocalFile());
    EXPECT_EQ(url.toLocalFile(), QCoreApplication::applicationDirPath() + "/xiangicq.html");
}

TEST(HelpPageTest, TheBuildPutsThePageBesideTheProgram) {
    QFile page(QStringLiteral(TOLVAN_BIN_DIR "/xiangicq.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("等候連線")));
    EXPECT_TRUE(html.contains(QStringLiteral("/j 位址")));
}

}  // namespace
}  // namespace tolvan
