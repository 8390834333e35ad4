#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>

// What a RIFF WAVE file says about itself, as far as a player needs it.
struct WaveInfo {
    uint32_t riffSize = 0;
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint32_t byteRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    qsizetype dataOffset = 0;
    uint32_t dataSize = 0;
};

// Walks the chunks of a RIFF WAVE file; nothing if the header, the "fmt " chunk or the "data"
// chunk is missing or runs past the end of the bytes.
std::optional<WaveInfo> ParseWave(const QByteArray& bytes);
