#include <gtest/gtest.h>

#include <QFile>

#include "shell/QtCuePlayer.h"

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
    for (const char* other : {"Win", "", "win ", "beep"})
        EXPECT_TRUE(CueResource(QString::fromLatin1(other)).isEmpty()) << other;
}

// With no sound device (as here) every cue is silence, and nothing else happens.
TEST(CuePlayer, PlayingWithoutASoundDeviceIsHarmless) {
    QtCuePlayer player;
    for (const char* name : {"putpiece", "win", "putpiece", "clock", "lose", "no-such-cue"})
        player.PlaySoundCue(QString::fromLatin1(name));
    SUCCEED();
}

}  // namespace
}  // namespace tolvan
