// The seven sound cues. The window asks for a cue by name; every call site
// first looks at the check mark of the sound menu item.
#pragma once

#include <QString>

namespace tolvan {

class CuePlayer {
  public:
    virtual ~CuePlayer() = default;
    // Starts the cue and returns at once; an unknown name plays nothing.
    virtual void PlaySoundCue(const QString& name) = 0;
    // A link is being made and cues will follow: get ready to play them at once.
    virtual void Prepare() {}
};

}  // namespace tolvan
