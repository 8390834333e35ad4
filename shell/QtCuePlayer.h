// Plays the cues from the program's resources through Qt Multimedia.
#pragma once

#include <QHash>
#include <QObject>

#include "shell/SoundCues.h"

class QSoundEffect;

namespace tolvan {

class QtCuePlayer : public QObject, public CuePlayer {
  public:
    explicit QtCuePlayer(QObject* parent = nullptr);
    void PlaySoundCue(const QString& name) override;

  private:
    QSoundEffect* Effect(const QString& resource);

    QHash<QString, QSoundEffect*> effects_;
    QSoundEffect* playing_ = nullptr;
};

// The resource of a cue name ("putpiece" -> "WAVE1"), or empty for an unknown name.
QString CueResource(const QString& name);

}  // namespace tolvan
