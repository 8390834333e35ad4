#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "shell/Settings.h"

namespace tolvan {
namespace {

// The typed settings: each key's default and type, over the file.
class SettingsObjectTest : public ::testing::Test {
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

TEST_F(SettingsObjectTest, TheEngineLineIsReadAsWritten) {
    WriteFile("[General]\nEngine=engine --threads 1,2;x\n");
    EXPECT_EQ(Settings().Engine(), QStringLiteral("engine --threads 1,2;x"));
}

TEST_F(SettingsObjectTest, ATextWithCommasAndSemicolonsComesBackAsWritten) {
    const QString address = QStringLiteral("host,one;two");
    ASSERT_TRUE(Settings().SetAddress(address));
    EXPECT_EQ(Settings().Address(), address);
}

TEST_F(SettingsObjectTest, SwitchesAreOnUnlessZero) {
    const Settings settings;
    EXPECT_TRUE(settings.Sounds());
    EXPECT_TRUE(settings.MoveList());
    ASSERT_TRUE(settings.SetMoveHints(false));
    EXPECT_FALSE(settings.MoveHints());
    EXPECT_EQ(ReadSetting(kSettingsKey, QStringLiteral("MoveHints")), QStringLiteral("0"));
    ASSERT_TRUE(settings.SetRouterPort(true));
    EXPECT_EQ(ReadSetting(kSettingsKey, QStringLiteral("RouterPort")), QStringLiteral("1"));
}

TEST_F(SettingsObjectTest, TheFirstStartWritesItsThreeValuesOnce) {
    const Settings settings;
    EXPECT_TRUE(settings.BeginFirstRun());
    EXPECT_EQ(settings.Address(), QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(settings.SetAddress(QString()));
    EXPECT_FALSE(settings.BeginFirstRun());
    EXPECT_EQ(settings.Address(), QString());
}

TEST_F(SettingsObjectTest, AWindowScaleOutsideTheChoicesIsTheWholeSize) {
    for (const auto& [text, percent] : {std::pair{"150", 150}, std::pair{" 200 ", 200},
                                        std::pair{"130", 100}, std::pair{"big", 100}}) {
        WriteFile(QByteArray("[General]\nWindowScale=") + text + "\n");
        EXPECT_EQ(Settings().WindowScale(), percent) << text;
    }
}

}  // namespace
}  // namespace tolvan
