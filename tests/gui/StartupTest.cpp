#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include "shell/Settings.h"
#include "tests/gui/FormFixture.h"
#include "tests/gui/WatchedFifo.h"

namespace tolvan::testing {
namespace {

using Startup = FormFixture;

QString Setting(const char* name) {
    return ReadSetting(kSettingsKey, QString::fromLatin1(name));
}

TEST_F(Startup, FirstRunWritesTheDefaultsAndLaterRunsReadThemBack) {
    EXPECT_TRUE(Setting("FirstRun").isEmpty());
    MakeForm();
    EXPECT_EQ(Setting("FirstRun"), QStringLiteral("0"));
    EXPECT_EQ(Setting("IP"), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(Setting("Sounds"), QStringLiteral("1"));
    EXPECT_TRUE(QFile::exists(ConfigPath() + QStringLiteral("/Brenmoor/Chess.ini")));

    WriteSetting(kSettingsKey, QStringLiteral("IP"), QStringLiteral("peer.example"));
    TMainForm& second = MakeForm();
    EXPECT_EQ(IPEdit(second)->text(), QStringLiteral("peer.example"));
}

TEST_F(Startup, AnEmptySavedAddressEmptiesTheBox) {
    MakeForm();
    WriteSetting(kSettingsKey, QStringLiteral("IP"), QString());
    EXPECT_TRUE(IPEdit(MakeForm())->text().isEmpty());
}

class SoundsSetting : public FormFixture,
                      public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(SoundsSetting, OnlyZeroSwitchesTheSoundsOff) {
    MakeForm();
    WriteSetting(kSettingsKey, QStringLiteral("Sounds"), QString::fromLatin1(GetParam().first));
    EXPECT_EQ(S1(MakeForm())->isChecked(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Values, SoundsSetting,
                         ::testing::Values(std::pair{"0", false}, std::pair{"1", true},
                                           std::pair{"", true}, std::pair{"off", true},
                                           std::pair{"00", true}));

TEST_F(Startup, ToggleOfTheSoundItemIsWrittenEachTime) {
    TMainForm& form = MakeForm();
    S1(form)->trigger();
    EXPECT_FALSE(S1(form)->isChecked());
    EXPECT_EQ(Setting("Sounds"), QStringLiteral("0"));
    S1(form)->trigger();
    EXPECT_TRUE(S1(form)->isChecked());
    EXPECT_EQ(Setting("Sounds"), QStringLiteral("1"));
}

TEST_F(Startup, UnwritableSettingsDoNotStopTheStartUp) {
    // The config folder is a regular file, so nothing can be created below it.
    const QString blocker = ConfigPath() + QStringLiteral("/not-a-folder");
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    qputenv("XDG_CONFIG_HOME", blocker.toUtf8());
    TMainForm& form = MakeForm();
    EXPECT_EQ(IPEdit(form)->text(), QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(S1(form)->isChecked());
    form.ReportStatus(QStringLiteral("仍可記錄"));
    EXPECT_EQ(form.EventLog().size(), 1);
}

// A FIFO where the settings file goes: read as no settings, never waited on.
TEST_F(Startup, ASettingsFileThatIsAPipeIsNotWaitedOn) {
    ASSERT_TRUE(QDir().mkpath(ConfigPath() + QStringLiteral("/Brenmoor")));
    WatchedFifo pipe(ConfigPath() + QStringLiteral("/Brenmoor/Chess.ini"));
    ASSERT_TRUE(pipe.Made());
    TMainForm& form = MakeForm();
    EXPECT_FALSE(pipe.Waited()) << "the FIFO was opened without waiting for a writer";
    EXPECT_EQ(IPEdit(form)->text(), QStringLiteral("127.0.0.1"));
    EXPECT_FALSE(WriteSetting(kSettingsKey, QStringLiteral("IP"), QStringLiteral("peer")));
    EXPECT_TRUE(Setting("IP").isEmpty());
}

}  // namespace
}  // namespace tolvan::testing
