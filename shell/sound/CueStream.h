// The sound output reads what is to be heard from here. A new cue replaces whatever of the
// previous one is still unread, so cues never mix or queue: each is heard in full unless the
// next one cuts it. Between cues it reads as silence and never ends: a sound server that runs
// dry drops the first milliseconds of whatever comes next.
#pragma once

#include <QByteArray>
#include <QIODevice>

namespace tolvan {

class CueStream : public QIODevice {
    Q_OBJECT

  public:
    explicit CueStream(QObject* parent = nullptr);

    // Starts `samples` (already in the output's format) from the beginning.
    void Play(const QByteArray& samples);

    bool isSequential() const override { return true; }
    bool atEnd() const override { return false; }

  signals:
    // The last sample of a cue has been read; silence follows.
    void CueEnded();

  protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

  private:
    QByteArray cue_;
    qint64 read_ = 0;
};

}  // namespace tolvan
