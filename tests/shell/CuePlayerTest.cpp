#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QFile>
#include <cmath>

#include "shell/QtCuePlayer.h"
#include "shell/sound/AudioCuePlayer.h"

namespace tolvan {
namespace {

TEST(CuePlayer, EachCueNameFindsItsSoundAndOtherNamesFindNothing) {
    const std::pair<const char*, const char*> cues[] = {
        {"putpiece", "WAVE1"}, {"message", "WAVE2"},    {"win", "WAVE3"},     {"lose", "WAVE4"},
        {"clock", "WAVE5"},    {"disconnect", "WAVE6"}, {"connect", "WAVE7"},
    };
    for (const auto& [name, resource] : cues) {
        EXPECT_EQ(CueResource(QString::fromLatin1(name)), QString::fromLatin1(resource)) << name;
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/sounds/%1.wav").arg(resource))) << resource;
    }
    for (const char* other : {"Win", "", "win ", "beep"}) {
        EXPECT_TRUE(CueResource(QString::fromLatin1(other)).isEmpty()) << other;
        EXPECT_TRUE(CueSound(QString::fromLatin1(other)).isEmpty()) << other;
    }
}

// The seven sounds come in three formats; each must reach the one output format whole, with
// its length kept (the 8000 Hz one is resampled).
TEST(CuePlayer, EveryCueIsConvertedToTheOutputFormatAtItsOwnLength) {
    const std::pair<const char*, double> cues[] = {
        {"putpiece", 0.10}, {"message", 0.53},    {"win", 1.92},     {"lose", 1.95},
        {"clock", 0.89},    {"disconnect", 1.76}, {"connect", 1.67},
    };
    const QAudioFormat output = CueOutputFormat();
    ASSERT_EQ(output.sampleFormat(), QAudioFormat::Int16);
    for (const auto& [name, seconds] : cues) {
        const QByteArray samples = CueSound(QString::fromLatin1(name));
        ASSERT_EQ(samples.size() % output.bytesPerFrame(), 0) << name;
        const double frames = static_cast<double>(samples.size()) / output.bytesPerFrame();
        EXPECT_LE(std::abs(frames - seconds * output.sampleRate()), 1.0) << name;
    }
}

// With no sound device (as here) every cue is silence, and nothing else happens.
TEST(CuePlayer, PlayingWithoutASoundDeviceIsHarmless) {
    AudioCuePlayer player;
    for (const char* name : {"putpiece", "win", "putpiece", "clock", "lose", "no-such-cue"})
        player.PlaySoundCue(QString::fromLatin1(name));
    SUCCEED();
}

bool ModuleLoaded(const char* path) {
    void* handle = dlopen(path, RTLD_LAZY | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

// The window's player loads the sound module only when it is first asked for something.
TEST(CuePlayer, TheModuleIsLoadedAtTheFirstNeedAndPlays) {
    QtCuePlayer player(QStringLiteral(TOLVAN_SOUND_MODULE));
    EXPECT_FALSE(ModuleLoaded(TOLVAN_SOUND_MODULE));
    player.Prepare();
    EXPECT_TRUE(ModuleLoaded(TOLVAN_SOUND_MODULE));
    for (const char* name : {"putpiece", "clock", "no-such-cue"})
        player.PlaySoundCue(QString::fromLatin1(name));
}

// Without its module the game goes on, silent.
TEST(CuePlayer, AMissingModuleLeavesTheGameSilent) {
    QtCuePlayer player(QStringLiteral("/nonexistent/tolvan-sound.so"));
    player.Prepare();
    player.PlaySoundCue(QStringLiteral("win"));
    SUCCEED();
}

}  // namespace
}  // namespace tolvan
