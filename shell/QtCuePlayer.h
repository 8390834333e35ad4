// The window's cue player. The sounds are played by the sound module (SoundModule.h), loaded
// at the first Prepare or cue: until a link is being made the program needs no sound at all.
#pragma once

#include <QString>
#include <memory>

#include "shell/SoundCues.h"

namespace tolvan {

class QtCuePlayer : public CuePlayer {
  public:
    // The module is looked for beside the program, then where it is installed; `modulePath`
    // names it instead.
    explicit QtCuePlayer(QString modulePath = {});
    ~QtCuePlayer() override;
    void PlaySoundCue(const QString& name) override;
    void Prepare() override;

  private:
    // The module's player, loaded at the first call; null (and said once on standard error)
    // when the module cannot be loaded: the game then goes on without sound.
    CuePlayer* Player();

    QString modulePath_;
    bool tried_ = false;
    std::unique_ptr<CuePlayer> player_;
};

}  // namespace tolvan
