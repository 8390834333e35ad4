#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "shell/Settings.h"

namespace tolvan {
namespace {

// A settings file as a person might write it by hand, read through Settings.
class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(config_.isValid());
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    }

    void WriteFile(const QByteArray& text) {
        ASSERT_TRUE(QDir().mkpath(config_.path() + QStringLiteral("/Brenmoor")));
        QFile file(config_.path() + QStringLiteral("/Brenmoor/Chess.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir config_;
};

struct TextCase {
    const char* line;
    const char* expected;
};

class SettingsTextTest : public SettingsTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(SettingsTextTest, AnEngineLineIsReadAsItStands) {
    WriteFile(QByteArray("[General]\n") + GetParam().line + "\n");
    EXPECT_EQ(Settings().Engine(), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SettingsTextTest,
    ::testing::Values(TextCase{"Engine=/usr/games/fairy-stockfish", "/usr/games/fairy-stockfish"},
                      TextCase{"Engine=engine --threads 1,2", "engine --threads 1,2"},
                      TextCase{"Engine=engine a, b", "engine a, b"},
                      TextCase{"Engine=engine;variant", "engine;variant"},
                      TextCase{"Engine=\"quoted, as written; by the program\"",
                               "quoted, as written; by the program"},
                      TextCase{"Other=x", ""}));

TEST_F(SettingsTest, ATextWithCommasAndSemicolonsComesBackAsWritten) {
    const QString address = QStringLiteral("host,one;two");
    ASSERT_TRUE(Settings().SetAddress(address));
    EXPECT_EQ(Settings().Address(), address);
}

TEST_F(SettingsTest, SwitchesAreOnUnlessZero) {
    const Settings settings;
    EXPECT_TRUE(settings.Sounds());
    EXPECT_TRUE(settings.MoveList());
    ASSERT_TRUE(settings.SetMoveHints(false));
    EXPECT_FALSE(settings.MoveHints());
    EXPECT_EQ(ReadSetting(kSettingsKey, QStringLiteral("MoveHints")), QStringLiteral("0"));
    ASSERT_TRUE(settings.SetRouterPort(true));
    EXPECT_EQ(ReadSetting(kSettingsKey, QStringLiteral("RouterPort")), QStringLiteral("1"));
}

TEST_F(SettingsTest, TheFirstStartWritesItsThreeValuesOnce) {
    const Settings settings;
    EXPECT_TRUE(settings.BeginFirstRun());
    EXPECT_EQ(settings.Address(), QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(settings.SetAddress(QString()));
    EXPECT_FALSE(settings.BeginFirstRun());
    EXPECT_EQ(settings.Address(), QString());
}

TEST_F(SettingsTest, AWindowScaleOutsideTheChoicesIsTheWholeSize) {
    for (const auto& [text, percent] : {std::pair{"150", 150}, std::pair{" 200 ", 200},
                                        std::pair{"130", 100}, std::pair{"big", 100}}) {
        WriteFile(QByteArray("[General]\nWindowScale=") + text + "\n");
        EXPECT_EQ(Settings().WindowScale(), percent) << text;
    }
}

}  // namespace
}  // namespace tolvan
