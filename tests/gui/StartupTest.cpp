/*
 * Checks what a window does at start-up. The first window writes default settings to an ini file
 * in the config folder, and later windows read back what is stored. A fresh window lays the pieces
 * out at the opening but takes no clicks and logs nothing. The Sounds item switches off only on
 * exactly "0". Settings that cannot be written, or a settings file that is a FIFO, still leave the
 * window running on its defaults.
 */
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include "main/ImageControl.h"
#include "main/board/BoardView.h"
#include "rules/Geometry.h"
#include "rules/Setup.h"
#include "shell/Settings.h"
#include "tests/gui/FormFixture.h"
#include "tests/gui/WatchedFifo.h"

namespace tolvan::testing {
namespace {

using Startup = FormFixture;

// Reads one key from the window's settings section; an absent key reads as an empty string, which
// the first check relies on.
QString Setting(const char* name) {
    return ReadSetting(kSettingsKey, QString::fromLatin1(name));
}

// Before any window exists there is no FirstRun key. The first window writes it as "0", together
// with the defaults.
TEST_F(Startup, FirstRunWritesTheDefaultsAndLaterRunsReadThemBack) {
    EXPECT_TRUE(Setting("FirstRun").isEmpty());
    MakeForm();
    EXPECT_EQ(Setting("FirstRun"), QStringLiteral("0"));
    EXPECT_EQ(Setting("IP"), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(Setting("Sounds"), QStringLiteral("1"));
    EXPECT_TRUE(QFile::exists(ConfigPath() + QStringLiteral("/Brenmoor/Chess.ini")));

    // A changed address written between windows is what the next window shows.
    WriteSetting(kSettingsKey, QStringLiteral("IP"), QStringLiteral("peer.example"));
    TMainForm& second = MakeForm();
    EXPECT_EQ(IPEdit(second)->text(), QStringLiteral("peer.example"));
}

// An address saved as empty stays empty; it is not replaced by the default.
TEST_F(Startup, AnEmptySavedAddressEmptiesTheBox) {
    MakeForm();
    WriteSetting(kSettingsKey, QStringLiteral("IP"), QString());
    EXPECT_TRUE(IPEdit(MakeForm())->text().isEmpty());
}

// A fresh window shows the opening, red at the bottom, for show only, and a
// line saying how to begin that is no event.
TEST_F(Startup, AFreshWindowShowsTheOpeningAndHowToBegin) {
    TMainForm& form = MakeForm();
    // Every piece image is visible and stands on its opening square with red at the bottom.
    for (std::size_t i = 0; i < kPieceImages.size(); ++i) {
        ImageControl* image = PieceImages(form)[i];
        const Square s = OpeningSquare(kPieceImages[i], SetupSide::Red);
        EXPECT_FALSE(image->isHidden()) << image->objectName().toStdString();
        EXPECT_EQ(image->pos(), QPoint(SquareLeft(s.col), SquareTop(s.row)))
            << image->objectName().toStdString();
    }
    // The same prompt must still be showing after the clicks below.
    const QString howToBegin = QStringLiteral("等候連線、\n連線，或\n與電腦對弈");
    EXPECT_EQ(ComputerChatLabel(form)->text(), howToBegin);
    EXPECT_TRUE(form.EventLog().isEmpty());

    // Nothing there moves: a piece of either side, then a point, picks nothing up.
    for (const char* name : {"r_1", "r_71", "gr_a"}) {
        // Clicking pieces of either side selects nothing while no game runs.
        form.Board().r_1Click(form.findChild<ImageControl*>(QString::fromLatin1(name)));
        EXPECT_FALSE(form.Board().PieceSelected()) << name;
    }
    // A move over a board point followed by a click starts nothing, and the red piece r_1 stays on
    // {5,10}.
    form.Board().Image1MouseMove(SquareLeft(5) + 10, SquareTop(9) + 10);
    form.Board().Image1Click();
    EXPECT_FALSE(form.CurrentMatch().GameRunning());
    EXPECT_EQ(form.findChild<ImageControl*>(QStringLiteral("r_1"))->pos(),
              QPoint(SquareLeft(5), SquareTop(10)));
    EXPECT_EQ(ComputerChatLabel(form)->text(), howToBegin);
    EXPECT_TRUE(form.EventLog().isEmpty());
}

// Each parameter pairs the stored Sounds text with whether the item should start checked.
class SoundsSetting : public FormFixture,
                      public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(SoundsSetting, OnlyZeroSwitchesTheSoundsOff) {
    MakeForm();
    WriteSetting(kSettingsKey, QStringLiteral("Sounds"), QString::fromLatin1(GetParam().first));
    EXPECT_EQ(S1(MakeForm())->isChecked(), GetParam().second);
}

// Only exactly "0" turns sounds off; empty, "off" and "00" all leave them on.
INSTANTIATE_TEST_SUITE_P(Values, SoundsSetting,
                         ::testing::Values(std::pair{"0", false}, std::pair{"1", true},
                                           std::pair{"", true}, std::pair{"off", true},
                                           std::pair{"00", true}));

// Each toggle writes the new state straight away, as "0" or "1".
TEST_F(Startup, ToggleOfTheSoundItemIsWrittenEachTime) {
    TMainForm& form = MakeForm();
    S1(form)->trigger();
    EXPECT_FALSE(S1(form)->isChecked());
    EXPECT_EQ(Setting("Sounds"), QStringLiteral("0"));
    S1(form)->trigger();
    EXPECT_TRUE(S1(form)->isChecked());
    EXPECT_EQ(Setting("Sounds"), QStringLiteral("1"));
}

// XDG_CONFIG_HOME points at a regular file, so nothing can be created beneath it; the defaults
// still show and status lines are still logged.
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
    // The settings folder is made first so that the FIFO can take the settings file's place.
    ASSERT_TRUE(QDir().mkpath(ConfigPath() + QStringLiteral("/Brenmoor")));
    WatchedFifo pipe(ConfigPath() + QStringLiteral("/Brenmoor/Chess.ini"));
    ASSERT_TRUE(pipe.Made());
    TMainForm& form = MakeForm();
    EXPECT_FALSE(pipe.Waited()) << "the FIFO was opened without waiting for a writer";
    EXPECT_EQ(IPEdit(form)->text(), QStringLiteral("127.0.0.1"));
    // Writing to the FIFO fails and reports false, and the key still reads as empty.
    EXPECT_FALSE(WriteSetting(kSettingsKey, QStringLiteral("IP"), QStringLiteral("peer")));
    EXPECT_TRUE(Setting("IP").isEmpty());
}

}  // namespace
}  // namespace tolvan::testing
