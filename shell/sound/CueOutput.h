// The one sound output of the cue player, kept open for the whole run and fed from a CueStream.
// Between cues it rests (the sound server holds it paused, so an idle program keeps no sound
// hardware busy) and it wakes for the next cue. It lives on the player's own thread, so it is
// fed even while the window's thread is blocked, as it is after every line it sends.
#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <memory>

#include "shell/sound/CueStream.h"

class QAudioSink;

namespace tolvan {

class CueOutput : public QObject {
    Q_OBJECT

  public:
    explicit CueOutput(const QAudioFormat& format, QObject* parent = nullptr);
    ~CueOutput() override;

    // Opens the output if there is none; without a usable device, nothing happens.
    void Open();
    // Cuts what is still to play and starts `samples`; without a usable device, silence.
    void Play(const QByteArray& samples);

  private:
    void Rest();

    QAudioFormat format_;
    CueStream stream_;
    QTimer rest_;
    std::unique_ptr<QAudioSink> sink_;
};

}  // namespace tolvan
