#include "shell/sound/CueSamples.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace tolvan {
namespace {

constexpr quint16 kPcmTag = 1;
constexpr qsizetype kRiffHeader = 12;  // "RIFF", size, "WAVE"
constexpr qsizetype kChunkHeader = 8;  // id, size
constexpr qsizetype kFmtSize = 16;

struct Pcm {
    int channels = 0;
    int bits = 0;
    int rate = 0;
    QByteArrayView data;
};

quint16 Le16(QByteArrayView bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.data() + at);
}

quint32 Le32(QByteArrayView bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

bool ReadFormat(QByteArrayView chunk, Pcm& pcm) {
    if (chunk.size() < kFmtSize || Le16(chunk, 0) != kPcmTag) return false;
    pcm.channels = Le16(chunk, 2);
    pcm.rate = static_cast<int>(Le32(chunk, 4));
    pcm.bits = Le16(chunk, 14);
    return (pcm.channels == 1 || pcm.channels == 2) && (pcm.bits == 8 || pcm.bits == 16) &&
           pcm.rate > 0;
}

// Walks the chunks for "fmt " and "data"; chunks are padded to an even size.
std::optional<Pcm> ParseWave(QByteArrayView wave) {
    if (wave.size() < kRiffHeader || !wave.startsWith("RIFF") || wave.sliced(8, 4) != "WAVE")
        return std::nullopt;
    Pcm pcm;
    bool haveFormat = false;
    for (qsizetype at = kRiffHeader; at + kChunkHeader <= wave.size();) {
        const QByteArrayView id = wave.sliced(at, 4);
        const qsizetype size = Le32(wave, at + 4);
        if (size > wave.size() - at - kChunkHeader) return std::nullopt;
        const QByteArrayView body = wave.sliced(at + kChunkHeader, size);
        if (id == "fmt ") {
            if (!ReadFormat(body, pcm)) return std::nullopt;
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return std::nullopt;
            pcm.data = body;
            return pcm;
        }
        at += kChunkHeader + size + (size & 1);
    }
    return std::nullopt;
}

// One channel of one frame on the 16-bit scale.
double Sample(const Pcm& pcm, qsizetype frame, int channel) {
    const qsizetype index = frame * pcm.channels + channel;
    if (pcm.bits == 8) return (static_cast<uint8_t>(pcm.data[index]) - 128) * 256.0;
    return static_cast<qint16>(Le16(pcm.data, 2 * index));
}

// What output channel `channel` hears of a source frame.
double Mixed(const Pcm& pcm, qsizetype frame, int channel, int outputChannels) {
    if (outputChannels == 1 && pcm.channels == 2)
        return (Sample(pcm, frame, 0) + Sample(pcm, frame, 1)) / 2.0;
    return Sample(pcm, frame, std::min(channel, pcm.channels - 1));
}

qint16 Quantised(double value) {
    return static_cast<qint16>(std::clamp(std::lround(value), -32768L, 32767L));
}

}  // namespace

QByteArray CueSamples(const QByteArray& wave, const QAudioFormat& output) {
    if (output.sampleFormat() != QAudioFormat::Int16 || output.channelCount() < 1 ||
        output.sampleRate() <= 0)
        return {};
    const std::optional<Pcm> pcm = ParseWave(wave);
    if (!pcm) return {};
    const qsizetype frames = pcm->data.size() / (pcm->channels * pcm->bits / 8);
    if (frames == 0) return {};
    const int channels = output.channelCount();
    // Source frames per output frame; the last source frame closes the interpolation.
    const double step = static_cast<double>(pcm->rate) / output.sampleRate();
    const auto outFrames = static_cast<qsizetype>(std::lround(frames / step));
    std::vector<qint16> out;
    out.reserve(static_cast<size_t>(outFrames * channels));
    for (qsizetype i = 0; i < outFrames; ++i) {
        const double at = i * step;
        const auto before = std::min(static_cast<qsizetype>(at), frames - 1);
        const qsizetype after = std::min(before + 1, frames - 1);
        const double weight = at - static_cast<double>(before);
        for (int c = 0; c < channels; ++c) {
            const double a = Mixed(*pcm, before, c, channels);
            const double b = Mixed(*pcm, after, c, channels);
            out.push_back(Quantised(a + (b - a) * weight));
        }
    }
    // QAudioFormat's samples are in the machine's own byte order.
    return QByteArray(reinterpret_cast<const char*>(out.data()),
                      static_cast<qsizetype>(out.size() * sizeof(qint16)));
}

}  // namespace tolvan
