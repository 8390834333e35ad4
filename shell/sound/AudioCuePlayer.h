// Plays the cues from the program's resources through one Qt Multimedia output that stays open
// for the whole run, fed on a thread of its own. It lives in the sound module (SoundModule.h).
#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QThread>

#include "shell/SoundCues.h"

namespace tolvan {

class CueOutput;

class AudioCuePlayer : public QObject, public CuePlayer {
  public:
    explicit AudioCuePlayer(QObject* parent = nullptr);
    ~AudioCuePlayer() override;
    void PlaySoundCue(const QString& name) override;
    void Prepare() override;

  private:
    // On the output's thread: the cue's samples, converted at first need.
    QByteArray Samples(const QString& name);

    QHash<QString, QByteArray> samples_;  // by cue name; touched only on thread_
    QThread thread_;
    CueOutput* output_;  // lives on thread_
};

// The resource of a cue name ("putpiece" -> "WAVE1"), or empty for an unknown name.
QString CueResource(const QString& name);

// The one format every cue is played in: the rate and sample size of most of the cues.
QAudioFormat CueOutputFormat();

// The samples of a cue in CueOutputFormat(), or empty for an unknown name.
QByteArray CueSound(const QString& name);

}  // namespace tolvan
