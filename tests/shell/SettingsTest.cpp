// The settings file as its user wrote it: a text value is read exactly as it
// stands, commas and semicolons too, which the INI reader would take for a
// list or a comment; what the program writes keeps such a value whole.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "shell/Settings.h"

namespace tolvan {
namespace {

const QString kKey = QStringLiteral("SOFTWARE\\Brenmoor\\Chess");

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(config_.isValid());
        saved_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        ASSERT_TRUE(QDir(config_.path()).mkpath(QStringLiteral("Brenmoor")));
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", saved_); }

    QString FilePath() const { return config_.filePath(QStringLiteral("Brenmoor/Chess.ini")); }

    void WriteFile(const QByteArray& text) {
        QFile file(FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    QByteArray FileText() {
        QFile file(FilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

  private:
    QTemporaryDir config_;
    QByteArray saved_;
};

TEST_F(SettingsTest, AValueWrittenByHandIsReadAsItStands) {
    const struct {
        const char* file;
        QString engine;
    } cases[] = {
        {"[General]\nEngine=/opt/engines,v2/fairy\n", QStringLiteral("/opt/engines,v2/fairy")},
        {"Engine=/opt/a;b/fairy\n", QStringLiteral("/opt/a;b/fairy")},
        {"[General]\nEngine = /opt/a, b;c/fairy  \nIP=10.0.0.1\n",
         QStringLiteral("/opt/a, b;c/fairy")},
        {"[General]\nEngine=\"/opt/x,y;z/fairy\"\n", QStringLiteral("/opt/x,y;z/fairy")},
        {"[General]\nEngine=/usr/games/fairy-stockfish\n",
         QStringLiteral("/usr/games/fairy-stockfish")},
        {"[Other]\nEngine=/not/this,one\n", QString()},
        {"[General]\nIP=10.0.0.1\n", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        WriteFile(c.file);
        EXPECT_EQ(ReadSetting(kKey, QStringLiteral("Engine")), c.engine);
    }
    EXPECT_EQ(ReadSetting(kKey, QStringLiteral("IP")), QStringLiteral("10.0.0.1"));
}

TEST_F(SettingsTest, AValueWithCommasAndSemicolonsIsWrittenQuotedAndReadBackWhole) {
    WriteFile("[General]\nIP=10.0.0.1\n");
    const QString engine = QStringLiteral("/opt/a,b;c/fairy");
    ASSERT_TRUE(WriteSetting(kKey, QStringLiteral("Engine"), engine));
    EXPECT_TRUE(FileText().contains("Engine=\"/opt/a,b;c/fairy\"")) << FileText().toStdString();
    EXPECT_EQ(ReadSetting(kKey, QStringLiteral("Engine")), engine);
    EXPECT_EQ(ReadSetting(kKey, QStringLiteral("IP")), QStringLiteral("10.0.0.1"));
}

// The program writes other values into a file its user edited: the value
// written by hand is kept whole, now quoted.
TEST_F(SettingsTest, AValueWrittenByHandSurvivesTheProgramsOwnWrites) {
    WriteFile("[General]\nEngine=/opt/a,b;c/fairy\nIP=10.0.0.1\n");
    ASSERT_TRUE(WriteSetting(kKey, QStringLiteral("Sounds"), QStringLiteral("0")));
    EXPECT_EQ(ReadSetting(kKey, QStringLiteral("Engine")), QStringLiteral("/opt/a,b;c/fairy"));
    EXPECT_TRUE(FileText().contains("Engine=\"/opt/a,b;c/fairy\"")) << FileText().toStdString();
    EXPECT_EQ(ReadSetting(kKey, QStringLiteral("Sounds")), QStringLiteral("0"));
    EXPECT_EQ(ReadSetting(kKey, QStringLiteral("IP")), QStringLiteral("10.0.0.1"));
}

}  // namespace
}  // namespace tolvan
