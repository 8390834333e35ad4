#include "WaveFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace {

void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutSample(std::vector<uint8_t>& out, double sample, int bitsPerSample) {
    sample = std::clamp(sample, -1.0, 1.0);
    if (bitsPerSample == 8) {
        out.push_back(
            static_cast<uint8_t>(std::clamp(std::lround(128.0 + sample * 127.0), 0L, 255L)));
    } else {
        auto value = static_cast<int16_t>(std::lround(sample * 32767.0));
        PutLe(out, static_cast<uint16_t>(value), 2);
    }
}

}  // namespace

std::vector<uint8_t> EncodeWave(const PcmFormat& format, const std::vector<double>& interleaved) {
    const uint32_t bytesPerSample = format.bitsPerSample / 8;
    const uint32_t blockAlign = bytesPerSample * format.channels;
    const auto dataSize = static_cast<uint32_t>(interleaved.size() * bytesPerSample);
    const uint32_t pad = dataSize % 2;  // chunks start on even offsets
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    PutLe(out, 4 + (8 + 16) + (8 + dataSize + pad), 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, format.channels, 2);
    PutLe(out, format.sampleRate, 4);
    PutLe(out, format.sampleRate * blockAlign, 4);
    PutLe(out, blockAlign, 2);
    PutLe(out, format.bitsPerSample, 2);
    PutTag(out, "data");
    PutLe(out, dataSize, 4);
    for (double s : interleaved) PutSample(out, s, format.bitsPerSample);
    if (pad != 0) out.push_back(0);
    return out;
}

bool WriteWaveFile(const std::string& path, const PcmFormat& format,
                   const std::vector<double>& interleaved) {
    std::vector<uint8_t> bytes = EncodeWave(format, interleaved);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}
