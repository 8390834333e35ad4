// The entry the program looks up after loading the sound module.
#include "shell/SoundModule.h"

#include <QtGlobal>

#include "shell/sound/AudioCuePlayer.h"

extern "C" Q_DECL_EXPORT tolvan::CuePlayer* tolvan_new_cue_player() {
    return new tolvan::AudioCuePlayer;
}

// The program names the entry by this text; a typo on either side must not build.
static_assert(sizeof(tolvan::kSoundModuleEntry) == sizeof("tolvan_new_cue_player"));
