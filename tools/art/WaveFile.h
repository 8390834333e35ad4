#pragma once

#include <cstdint>
#include <string>
#include <vector>

// How the samples of a wave file are stored: 8-bit (unsigned) or 16-bit (signed) PCM.
struct PcmFormat {
    int channels;
    int bitsPerSample;
    int sampleRate;
};

// The bytes of a complete RIFF WAVE file holding the interleaved samples (each -1..1) as PCM.
std::vector<uint8_t> EncodeWave(const PcmFormat& format, const std::vector<double>& interleaved);

bool WriteWaveFile(const std::string& path, const PcmFormat& format,
                   const std::vector<double>& interleaved);
