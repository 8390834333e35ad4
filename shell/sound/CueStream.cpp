#include "shell/sound/CueStream.h"

#include <cstring>

namespace tolvan {

// Unbuffered: a read-ahead buffer would keep playing the old cue after a new one starts.
CueStream::CueStream(QObject* parent) : QIODevice(parent) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void CueStream::Play(const QByteArray& samples) {
    cue_ = samples;
    read_ = 0;
}

qint64 CueStream::readData(char* data, qint64 maxSize) {
    const qint64 count = qMin(maxSize, cue_.size() - read_);
    std::memcpy(data, cue_.constData() + read_, static_cast<size_t>(count));
    std::memset(data + count, 0, static_cast<size_t>(maxSize - count));
    read_ += count;
    if (count > 0 && read_ == cue_.size()) emit CueEnded();
    return maxSize;
}

qint64 CueStream::writeData(const char*, qint64) {
    return -1;
}

}  // namespace tolvan
