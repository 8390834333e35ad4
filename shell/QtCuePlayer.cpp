#include "shell/QtCuePlayer.h"

#include <QCoreApplication>
#include <QLibrary>
#include <cstdio>

#include "shell/DataFile.h"
#include "shell/SoundModule.h"

namespace tolvan {

QtCuePlayer::QtCuePlayer(QString modulePath) : modulePath_(std::move(modulePath)) {}

// The module stays loaded to the end of the run: its code must outlive its player.
QtCuePlayer::~QtCuePlayer() = default;

void QtCuePlayer::PlaySoundCue(const QString& name) {
    if (CuePlayer* player = Player()) player->PlaySoundCue(name);
}

void QtCuePlayer::Prepare() {
    if (CuePlayer* player = Player()) player->Prepare();
}

CuePlayer* QtCuePlayer::Player() {
    if (tried_) return player_.get();
    tried_ = true;
    const QString path = modulePath_.isEmpty()
                             ? ModuleFilePath(QLatin1String(kSoundModuleFile),
                                              QCoreApplication::applicationDirPath())
                             : modulePath_;
    QLibrary module(path);
    const auto make = reinterpret_cast<NewCuePlayer>(module.resolve(kSoundModuleEntry));
    if (!make) {
        std::fprintf(stderr, "tolvan: no sound: %s\n", qPrintable(module.errorString()));
        return nullptr;
    }
    player_.reset(make());
    return player_.get();
}

}  // namespace tolvan
