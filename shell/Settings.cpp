#include "shell/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include "logs/RegularFile.h"

namespace tolvan {
namespace {

// "SOFTWARE\Brenmoor\Chess" -> <config>/Brenmoor/Chess.ini. Only plain names
// are used as path parts, so a key path can never point outside the folder.
QString SettingsFile(const QString& keyPath) {
    QStringList parts = keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (!parts.isEmpty() &&
        parts.front().compare(QLatin1String("SOFTWARE"), Qt::CaseInsensitive) == 0)
        parts.pop_front();
    for (QString& part : parts) {
        if (part == QLatin1String(".") || part == QLatin1String("..") ||
            part.contains(QLatin1Char('/')))
            part = QStringLiteral("_");
    }
    if (parts.isEmpty()) parts << QStringLiteral("Settings");
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return base + QLatin1Char('/') + parts.join(QLatin1Char('/')) + QStringLiteral(".ini");
}

// No settings file of ours comes near this.
constexpr qint64 kMaxSettingsBytes = 256 * 1024;

// QSettings opens the file itself, waiting on a FIFO and reading any size
// whole: it gets only a regular file within the limit, or none yet. Only the
// player's own folder holds it, so the look just before is enough.
bool SafeToOpen(const QString& path) {
    const FileProblem problem = CheckRegularFile(path, kMaxSettingsBytes, nullptr);
    return problem == FileProblem::None || problem == FileProblem::Missing;
}

}  // namespace

void CreateSettingsKey(const QString& keyPath) {
    const QFileInfo file(SettingsFile(keyPath));
    QDir().mkpath(file.absolutePath());
    if (!file.exists()) {
        QSettings settings(file.filePath(), QSettings::IniFormat);
        settings.sync();
    }
}

QString ReadSetting(const QString& keyPath, const QString& name) {
    const QString path = SettingsFile(keyPath);
    if (!QFileInfo::exists(path) || !SafeToOpen(path)) return {};
    QSettings settings(path, QSettings::IniFormat);
    const QVariant value = settings.value(name);
    return value.canConvert<QString>() ? value.toString() : QString();
}

bool WriteSetting(const QString& keyPath, const QString& name, const QString& text) {
    return WriteSettings(keyPath, {{name, text}});
}

bool WriteSettings(const QString& keyPath,
                   std::initializer_list<std::pair<QString, QString>> values) {
    const QString path = SettingsFile(keyPath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!SafeToOpen(path) || !SafeToOpen(path + QStringLiteral(".lock"))) return false;
    QSettings settings(path, QSettings::IniFormat);
    for (const auto& [name, text] : values) settings.setValue(name, text);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

}  // namespace tolvan
