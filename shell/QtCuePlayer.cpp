#include "shell/QtCuePlayer.h"

#include <QFile>
#include <array>
#include <utility>

#include "shell/CueOutput.h"
#include "shell/CueSamples.h"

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

// The cues are converted once, here. The output is opened at once on its own thread, so the
// first cue finds it running.
QtCuePlayer::QtCuePlayer(QObject* parent)
    : QObject(parent), output_(new CueOutput(CueOutputFormat())) {
    for (const auto& [cue, resource] : kCues) {
        const QString name = QLatin1String(cue);
        samples_.insert(name, CueSound(name));
    }
    output_->moveToThread(&thread_);
    // The output must end on its own thread, where its timers run.
    connect(&thread_, &QThread::finished, output_, &QObject::deleteLater);
    connect(&thread_, &QThread::started, output_, &CueOutput::Open);
    thread_.start();
}

QtCuePlayer::~QtCuePlayer() {
    thread_.quit();
    thread_.wait();
}

// A new cue cuts off the one still playing; without a sound device nothing is heard.
void QtCuePlayer::PlaySoundCue(const QString& name) {
    const QByteArray samples = samples_.value(name);
    if (samples.isEmpty()) return;
    QMetaObject::invokeMethod(
        output_, [output = output_, samples] { output->Play(samples); }, Qt::QueuedConnection);
}

}  // namespace tolvan
