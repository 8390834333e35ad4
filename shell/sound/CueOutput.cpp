#include "shell/sound/CueOutput.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>

namespace tolvan {
namespace {

// How far ahead the sound server is fed. A new cue is heard after what is already there, so
// this bounds how late a cue cuts the previous one; it must still cover the gaps between the
// output's reads on a busy machine.
constexpr int kAheadUs = 80'000;
// Silence after a cue before the output rests; long enough to carry the cue's last samples
// through the server's buffers.
constexpr int kRestAfterMs = 1000;

}  // namespace

CueOutput::CueOutput(const QAudioFormat& format, QObject* parent)
    : QObject(parent), format_(format), stream_(this), rest_(this) {
    rest_.setSingleShot(true);
    rest_.setInterval(kRestAfterMs);
    connect(&rest_, &QTimer::timeout, this, &CueOutput::Rest);
    connect(&stream_, &CueStream::CueEnded, &rest_, qOverload<>(&QTimer::start));
}

CueOutput::~CueOutput() = default;

// Opened running, so the first cue finds the server's buffer primed; it rests until a cue comes.
// A failed or lost output is dropped and opened again at the next cue: the sound server may
// come (back) later.
void CueOutput::Open() {
    if (sink_ && sink_->state() != QAudio::StoppedState) return;
    sink_.reset();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !device.isFormatSupported(format_)) return;
    sink_ = std::make_unique<QAudioSink>(device, format_);
    sink_->setBufferSize(format_.bytesForDuration(kAheadUs));
    sink_->start(&stream_);
    rest_.start();
}

void CueOutput::Play(const QByteArray& samples) {
    stream_.Play(samples);
    Open();
    rest_.stop();
    if (sink_ && sink_->state() == QAudio::SuspendedState) sink_->resume();
}

void CueOutput::Rest() {
    if (sink_ && sink_->state() != QAudio::StoppedState) sink_->suspend();
}

}  // namespace tolvan
