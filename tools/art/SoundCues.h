#pragma once

#include <string>

// Synthesises the seven cues and writes them as sounds/WAVE1.wav .. WAVE7.wav under the given
// folder, which must exist. False if a file could not be written.
bool WriteSoundCues(const std::string& soundsFolder);
