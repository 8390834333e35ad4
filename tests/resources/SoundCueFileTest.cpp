/*
 * Checks each bundled sound cue for its PCM format, its length and its loudness. SetUp reads the
 * resource bytes into bytes_ before each test, ParseWave finds the format fields and the data
 * chunk, and Sample maps a raw sample to -1..1 so 8- and 16-bit cues share one scale. Samples are
 * indexed across interleaved channels, not per frame.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "WaveInfo.h"

namespace {

struct CueFile {
    const char* path;
    int channels;
    int bits;
    int rate;
    double seconds;
};

// seconds times rate is the expected frame count: 0.10 s at 22050 Hz must be 2205 frames, give or
// take one.
const CueFile kCues[] = {
    {":/sounds/WAVE1.wav", 2, 16, 22050, 0.10}, {":/sounds/WAVE2.wav", 2, 16, 22050, 0.53},
    {":/sounds/WAVE3.wav", 1, 8, 22050, 1.92},  {":/sounds/WAVE4.wav", 1, 8, 22050, 1.95},
    {":/sounds/WAVE5.wav", 1, 8, 22050, 0.89},  {":/sounds/WAVE6.wav", 1, 8, 22050, 1.76},
    {":/sounds/WAVE7.wav", 1, 8, 8000, 1.67},
};

void PrintTo(const CueFile& cue, std::ostream* out) {
    *out << cue.path;
}

class SoundCueFile : public ::testing::TestWithParam<CueFile> {
  protected:
    void SetUp() override {
        QFile file(QString::fromLatin1(GetParam().path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << GetParam().path;
        bytes_ = file.readAll();
    }

    // Sample i of the data chunk on a common scale, -1..1.
    double Sample(const WaveInfo& info, qsizetype i) const {
        const char* data = bytes_.constData() + info.dataOffset;
        // 8-bit PCM is unsigned with silence at 128, so byte 128 gives 0 and byte 0 gives -1.
        if (info.bitsPerSample == 8) return (static_cast<uint8_t>(data[i]) - 128) / 128.0;
        // 16-bit PCM is signed little-endian: the high byte carries the sign, so bytes 0x00 0x80
        // give -32768, that is -1.0.
        auto lo = static_cast<uint8_t>(data[2 * i]);
        auto hi = static_cast<int8_t>(data[2 * i + 1]);
        return (hi * 256 + lo) / 32768.0;
    }

    QByteArray bytes_;
};

TEST_P(SoundCueFile, IsUncompressedPcmInTheExpectedFormat) {
    std::optional<WaveInfo> info = ParseWave(bytes_);
    ASSERT_TRUE(info.has_value());
    const CueFile& cue = GetParam();
    EXPECT_EQ(info->formatTag, 1);
    EXPECT_EQ(info->channels, cue.channels);
    EXPECT_EQ(info->bitsPerSample, cue.bits);
    EXPECT_EQ(info->sampleRate, static_cast<uint32_t>(cue.rate));
    EXPECT_EQ(info->blockAlign, cue.channels * cue.bits / 8);
    EXPECT_EQ(info->byteRate, static_cast<uint32_t>(cue.rate) * info->blockAlign);
}

TEST_P(SoundCueFile, LastsAsLongAsTheCueAndFillsTheFileExactly) {
    std::optional<WaveInfo> info = ParseWave(bytes_);
    ASSERT_TRUE(info.has_value());
    ASSERT_GT(info->blockAlign, 0);
    // The data chunk must hold whole frames, with no partial frame at the end.
    EXPECT_EQ(info->dataSize % info->blockAlign, 0u);
    double frames = static_cast<double>(info->dataSize) / info->blockAlign;
    EXPECT_LE(std::abs(frames - GetParam().seconds * GetParam().rate), 1.0);
    // riffSize counts everything after the "RIFF" id and its own size field, hence the 8 bytes
    // added.
    EXPECT_EQ(static_cast<qsizetype>(info->riffSize) + 8, bytes_.size());
    // A chunk of odd size is followed by one pad byte, so the file must end right after the data
    // and that pad.
    EXPECT_EQ(info->dataOffset + info->dataSize + (info->dataSize & 1), bytes_.size());
}

// A cue that starts or stops away from silence clicks; one that reaches full scale has clipped.
TEST_P(SoundCueFile, StartsAndEndsSilentAndNeverClips) {
    std::optional<WaveInfo> info = ParseWave(bytes_);
    ASSERT_TRUE(info.has_value());
    // Counts samples over all channels: a 16-bit stereo cue of 8820 data bytes has 4410.
    qsizetype count = info->dataSize / (info->bitsPerSample / 8);
    ASSERT_GT(count, 0);
    double peak = 0.0;
    for (qsizetype i = 0; i < count; ++i) peak = std::max(peak, std::abs(Sample(*info, i)));
    EXPECT_GT(peak, 0.3) << "too quiet to hear";
    EXPECT_LT(peak, 0.99);
    // First and last samples of the interleaved stream must sit within 2% of silence.
    EXPECT_LT(std::abs(Sample(*info, 0)), 0.02);
    EXPECT_LT(std::abs(Sample(*info, count - 1)), 0.02);
}

INSTANTIATE_TEST_SUITE_P(AllCues, SoundCueFile, ::testing::ValuesIn(kCues), [](const auto& info) {
    QString name = QString::fromLatin1(info.param.path).section('/', -1);
    return name.section('.', 0, 0).toStdString();
});

}  // namespace
