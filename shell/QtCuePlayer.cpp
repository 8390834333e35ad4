#include "shell/QtCuePlayer.h"

#include <QSoundEffect>
#include <QUrl>
#include <array>
#include <utility>

namespace tolvan {

QString CueResource(const QString& name) {
    static const std::array<std::pair<const char*, const char*>, 7> kCues{{
        {"putpiece", "WAVE1"},
        {"message", "WAVE2"},
        {"win", "WAVE3"},
        {"lose", "WAVE4"},
        {"clock", "WAVE5"},
        {"disconnect", "WAVE6"},
        {"connect", "WAVE7"},
    }};
    for (const auto& [cue, resource] : kCues) {
        if (name == QLatin1String(cue)) return QLatin1String(resource);
    }
    return {};
}

QtCuePlayer::QtCuePlayer(QObject* parent) : QObject(parent) {}

// Loaded on first use and kept for the whole run, so playback reads stable bytes.
QSoundEffect* QtCuePlayer::Effect(const QString& resource) {
    QSoundEffect*& effect = effects_[resource];
    if (!effect) {
        effect = new QSoundEffect(this);
        effect->setSource(QUrl(QStringLiteral("qrc:/sounds/%1.wav").arg(resource)));
    }
    return effect;
}

// A new cue cuts off the one still playing; without a sound device nothing is heard.
void QtCuePlayer::PlaySoundCue(const QString& name) {
    const QString resource = CueResource(name);
    if (resource.isEmpty()) return;
    if (playing_) playing_->stop();
    playing_ = Effect(resource);
    playing_->play();
}

}  // namespace tolvan
