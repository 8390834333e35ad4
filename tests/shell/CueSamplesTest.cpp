#include <gtest/gtest.h>

#include <QtEndian>
#include <cstring>
#include <vector>

#include "shell/sound/CueSamples.h"

namespace tolvan {
namespace {

void Append16(QByteArray& bytes, quint16 value) {
    char le[2];
    qToLittleEndian(value, le);
    bytes.append(le, 2);
}

void Append32(QByteArray& bytes, quint32 value) {
    char le[4];
    qToLittleEndian(value, le);
    bytes.append(le, 4);
}

void AppendChunk(QByteArray& bytes, const char* id, const QByteArray& body) {
    bytes.append(id, 4);
    Append32(bytes, static_cast<quint32>(body.size()));
    bytes.append(body);
    if (body.size() % 2) bytes.append('\0');
}

struct WaveSpec {
    quint16 formatTag = 1;
    int channels = 1;
    int bits = 8;
    int rate = 22050;
    bool listChunkFirst = false;  // an odd-sized chunk the reader must step over
    bool dataChunk = true;
};

QByteArray MakeWave(const WaveSpec& spec, const QByteArray& data) {
    QByteArray fmt;
    const int blockAlign = spec.channels * spec.bits / 8;
    Append16(fmt, spec.formatTag);
    Append16(fmt, static_cast<quint16>(spec.channels));
    Append32(fmt, static_cast<quint32>(spec.rate));
    Append32(fmt, static_cast<quint32>(spec.rate * blockAlign));
    Append16(fmt, static_cast<quint16>(blockAlign));
    Append16(fmt, static_cast<quint16>(spec.bits));
    QByteArray chunks("WAVE");
    if (spec.listChunkFirst) AppendChunk(chunks, "LIST", QByteArray("abc"));
    AppendChunk(chunks, "fmt ", fmt);
    if (spec.dataChunk) AppendChunk(chunks, "data", data);
    QByteArray wave("RIFF");
    Append32(wave, static_cast<quint32>(chunks.size()));
    return wave + chunks;
}

QByteArray Pcm16(const std::vector<qint16>& samples) {
    QByteArray bytes;
    for (qint16 s : samples) Append16(bytes, static_cast<quint16>(s));
    return bytes;
}

std::vector<qint16> Samples(const QByteArray& bytes) {
    std::vector<qint16> out(static_cast<size_t>(bytes.size()) / 2);
    std::memcpy(out.data(), bytes.constData(), out.size() * 2);
    return out;
}

QAudioFormat Output(int rate, int channels) {
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(channels);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

struct Conversion {
    const char* what;
    WaveSpec spec;
    QByteArray data;
    QAudioFormat output;
    std::vector<qint16> expected;
};

TEST(CueSamples, EachSourceFormatBecomesTheOutputsSamples) {
    const Conversion cases[] = {
        {"16-bit stereo at the output's rate passes unchanged",
         {1, 2, 16, 22050},
         Pcm16({-32768, 32767, 1000, -1000, 0, 1}),
         Output(22050, 2),
         {-32768, 32767, 1000, -1000, 0, 1}},
        {"8-bit mono is centred, scaled and heard on both channels",
         {1, 1, 8, 22050, true},
         QByteArray("\x80\xff\x00\x81", 4),
         Output(22050, 2),
         {0, 0, 32512, 32512, -32768, -32768, 256, 256}},
        {"8-bit mono at 8000 Hz is stretched to 22050 Hz along a straight line",
         {1, 1, 8, 8000},
         QByteArray("\x80\x90\xa0\xb0", 4),
         Output(22050, 1),
         {0, 1486, 2972, 4458, 5944, 7430, 8916, 10403, 11889, 12288, 12288}},
        {"stereo folded to a mono output is the mean of the channels",
         {1, 2, 16, 22050},
         Pcm16({1000, 3000, -20000, 10000}),
         Output(22050, 1),
         {2000, -5000}},
    };
    for (const Conversion& c : cases) {
        EXPECT_EQ(Samples(CueSamples(MakeWave(c.spec, c.data), c.output)), c.expected) << c.what;
    }
}

TEST(CueSamples, WhatItCannotReadGivesNothing) {
    const QByteArray pcm = QByteArray("\x80\x90", 2);
    struct Case {
        const char* what;
        QByteArray wave;
        QAudioFormat output;
    };
    QAudioFormat floatOutput = Output(22050, 2);
    floatOutput.setSampleFormat(QAudioFormat::Float);
    QByteArray truncated = MakeWave({}, QByteArray(100, '\x80'));
    truncated.chop(10);
    QByteArray notWave = MakeWave({}, pcm);
    notWave.replace(8, 4, "AVI ");
    const Case cases[] = {
        {"empty", QByteArray(), Output(22050, 2)},
        {"not RIFF WAVE", notWave, Output(22050, 2)},
        {"compressed samples", MakeWave({2, 1, 8, 22050}, pcm), Output(22050, 2)},
        {"24-bit samples", MakeWave({1, 1, 24, 22050}, QByteArray(6, '\0')), Output(22050, 2)},
        {"three channels", MakeWave({1, 3, 8, 22050}, QByteArray(3, '\x80')), Output(22050, 2)},
        {"no data chunk", MakeWave({1, 1, 8, 22050, false, false}, pcm), Output(22050, 2)},
        {"data chunk running past the end", truncated, Output(22050, 2)},
        {"no samples", MakeWave({}, QByteArray()), Output(22050, 2)},
        {"an output other than 16-bit", MakeWave({}, pcm), floatOutput},
    };
    for (const Case& c : cases) EXPECT_TRUE(CueSamples(c.wave, c.output).isEmpty()) << c.what;
}

}  // namespace
}  // namespace tolvan
