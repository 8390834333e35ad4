/*
 * Reads just enough of a RIFF WAVE file for the resource tests: the header size, the format fields
 * and where the samples lie. ParseWave walks the chunks from offset 12, ReadFormat fills the
 * format fields, and Le decodes the little-endian integers both use.
 */
#include "WaveInfo.h"

namespace {

uint32_t Le(const QByteArray& bytes, qsizetype at, int count) {
    uint32_t value = 0;
    // Builds the value from the last byte down, so bytes 0x10 0x00 read as 16.
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

bool ReadFormat(const QByteArray& bytes, qsizetype at, uint32_t size, WaveInfo& info) {
    if (size < 16) return false;
    info.formatTag = Le(bytes, at, 2);
    info.channels = Le(bytes, at + 2, 2);
    info.sampleRate = Le(bytes, at + 4, 4);
    info.byteRate = Le(bytes, at + 8, 4);
    info.blockAlign = Le(bytes, at + 12, 2);
    info.bitsPerSample = Le(bytes, at + 14, 2);
    return true;
}

}  // namespace

std::optional<WaveInfo> ParseWave(const QByteArray& bytes) {
    if (bytes.size() < 12 || bytes.left(4) != "RIFF" || bytes.mid(8, 4) != "WAVE") return {};
    WaveInfo info;
    info.riffSize = Le(bytes, 4, 4);
    bool haveFormat = false;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        QByteArray id = bytes.mid(at, 4);
        uint32_t size = Le(bytes, at + 4, 4);
        qsizetype body = at + 8;
        // Rejects a chunk whose declared size runs past the end before reading any of it.
        if (body + size > bytes.size()) return {};
        if (id == "fmt ") {
            haveFormat = ReadFormat(bytes, body, size, info);
        } else if (id == "data") {
            info.dataOffset = body;
            info.dataSize = size;
            // Stops at the data chunk, so a format chunk placed after it is never seen and the
            // result is empty.
            return haveFormat ? std::optional(info) : std::nullopt;
        }
        // Odd-sized chunks carry one pad byte before the next chunk.
        at = body + size + (size & 1);
    }
    return {};
}
