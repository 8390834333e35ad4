#include "shell/sound/AudioCuePlayer.h"

#include <QFile>
#include <array>
#include <utility>

#include "shell/sound/CueOutput.h"
#include "shell/sound/CueSamples.h"

namespace tolvan {
namespace {

constexpr std::array<std::pair<const char*, const char*>, 7> kCues{{
    {"putpiece", "WAVE1"},
    {"message", "WAVE2"},
    {"win", "WAVE3"},
    {"lose", "WAVE4"},
    {"clock", "WAVE5"},
    {"disconnect", "WAVE6"},
    {"connect", "WAVE7"},
}};

constexpr int kOutputRate = 22050;
constexpr int kOutputChannels = 2;

}  // namespace

QString CueResource(const QString& name) {
    for (const auto& [cue, resource] : kCues) {
        if (name == QLatin1String(cue)) return QLatin1String(resource);
    }
    return {};
}

QAudioFormat CueOutputFormat() {
    QAudioFormat format;
    format.setSampleRate(kOutputRate);
    format.setChannelCount(kOutputChannels);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

QByteArray CueSound(const QString& name) {
    const QString resource = CueResource(name);
    if (resource.isEmpty()) return {};
    QFile file(QStringLiteral(":/sounds/%1.wav").arg(resource));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return CueSamples(file.readAll(), CueOutputFormat());
}

// Nothing is converted or opened here, so that starting the program costs neither time nor
// memory for sound; Prepare (when a link is being made) or the first cue does it, on the output's
// own thread.
AudioCuePlayer::AudioCuePlayer(QObject* parent)
    : QObject(parent), output_(new CueOutput(CueOutputFormat())) {
    output_->moveToThread(&thread_);
    // The output must end on its own thread, where its timers run.
    connect(&thread_, &QThread::finished, output_, &QObject::deleteLater);
    thread_.start();
}

AudioCuePlayer::~AudioCuePlayer() {
    thread_.quit();
    thread_.wait();
}

// A new cue cuts off the one still playing; without a sound device nothing is heard.
void AudioCuePlayer::PlaySoundCue(const QString& name) {
    if (CueResource(name).isEmpty()) return;
    QMetaObject::invokeMethod(
        output_,
        [this, name] {
            const QByteArray samples = Samples(name);
            if (!samples.isEmpty()) output_->Play(samples);
        },
        Qt::QueuedConnection);
}

// Converts every cue and opens the output, so that the first cue is heard from its first sample.
void AudioCuePlayer::Prepare() {
    QMetaObject::invokeMethod(
        output_,
        [this] {
            for (const auto& [cue, resource] : kCues) Samples(QLatin1String(cue));
            output_->Open();
        },
        Qt::QueuedConnection);
}

QByteArray AudioCuePlayer::Samples(const QString& name) {
    auto found = samples_.constFind(name);
    if (found != samples_.constEnd()) return *found;
    return *samples_.insert(name, CueSound(name));
}

}  // namespace tolvan
