#include <gtest/gtest.h>

#include <QSignalSpy>

#include "shell/sound/CueStream.h"

namespace tolvan {
namespace {

// What the sound output asks for at a time: 20 ms of 16-bit stereo at 22050 Hz.
constexpr qint64 kChunk = 1764;

QByteArray Cue(char fill, qsizetype size) {
    return QByteArray(size, fill);
}

// Reads `count` bytes the way the output does, a chunk at a time.
QByteArray Pull(CueStream& stream, qint64 count) {
    QByteArray heard;
    while (heard.size() < count) {
        const QByteArray chunk = stream.read(qMin(kChunk, count - heard.size()));
        if (chunk.isEmpty()) break;
        heard += chunk;
    }
    return heard;
}

TEST(CueStream, ACuePlaysInFullThenSilenceFollows) {
    CueStream stream;
    QSignalSpy ended(&stream, &CueStream::CueEnded);
    const QByteArray cue = Cue('a', 3 * kChunk + 100);
    stream.Play(cue);
    const QByteArray heard = Pull(stream, cue.size() + 2 * kChunk);
    EXPECT_EQ(heard.left(cue.size()), cue);
    EXPECT_EQ(heard.mid(cue.size()), QByteArray(2 * kChunk, '\0'));
    EXPECT_EQ(ended.count(), 1);
}

TEST(CueStream, TheNextCueCutsTheCurrentOneWhereItWasReadTo) {
    CueStream stream;
    QSignalSpy ended(&stream, &CueStream::CueEnded);
    stream.Play(Cue('a', 4 * kChunk));
    EXPECT_EQ(Pull(stream, kChunk), Cue('a', kChunk));
    const QByteArray next = Cue('b', 2 * kChunk);
    stream.Play(next);
    EXPECT_EQ(Pull(stream, 3 * kChunk), next + QByteArray(kChunk, '\0'));
    EXPECT_EQ(ended.count(), 1) << "only the second cue was played to its end";
}

// A sound server that runs dry clips the start of the next sound, so the output never does.
TEST(CueStream, BeforeAnyCueAndBetweenCuesItReadsSilenceAndNeverEnds) {
    CueStream stream;
    EXPECT_EQ(Pull(stream, 2 * kChunk), QByteArray(2 * kChunk, '\0'));
    EXPECT_FALSE(stream.atEnd());
    stream.Play(Cue('a', 10));
    EXPECT_EQ(Pull(stream, kChunk), Cue('a', 10) + QByteArray(kChunk - 10, '\0'));
    EXPECT_FALSE(stream.atEnd());
}

}  // namespace
}  // namespace tolvan
