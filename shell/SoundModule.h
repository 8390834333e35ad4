// The sound module, tolvan-sound.so: the cue player on Qt Multimedia. The program loads it when
// cues are first needed, so that starting the program loads neither Qt Multimedia nor the sound
// server's libraries.
#pragma once

#include "shell/SoundCues.h"

namespace tolvan {

inline constexpr char kSoundModuleFile[] = "tolvan-sound.so";

// The module's one entry, an unmangled function that makes a new player owned by the caller.
inline constexpr char kSoundModuleEntry[] = "tolvan_new_cue_player";
using NewCuePlayer = CuePlayer* (*)();

}  // namespace tolvan
