#include "shell/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <optional>

#include "shell/WindowScale.h"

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

// The most of the file read for one value: the program writes a few short lines.
constexpr qint64 kMostSettingsBytes = 64 * 1024;

// The text after "name=" in the file's general part, as it stands, unless
// QSettings wrote it quoted.
std::optional<QString> HandWrittenValue(const QString& path, const QString& name) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QStringList lines =
        QString::fromUtf8(file.read(kMostSettingsBytes)).split(QLatin1Char('\n'));
    bool general = true;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            general = line.compare(QLatin1String("[General]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!general || equals < 0 || line.left(equals).trimmed() != name) continue;
        const QString value = line.mid(equals + 1).trimmed();
        if (value.startsWith(QLatin1Char('"'))) return std::nullopt;
        return value;
    }
    return std::nullopt;
}

QString Text(const QString& name) {
    return ReadSetting(kSettingsKey, name);
}

bool Write(const QString& name, const QString& text) {
    return WriteSetting(kSettingsKey, name, text);
}

bool Flag(const QString& name) {
    return Text(name) != QLatin1String("0");
}

bool WriteFlag(const QString& name, bool on) {
    return Write(name, on ? QStringLiteral("1") : QStringLiteral("0"));
}

const QString kFirstRun = QStringLiteral("FirstRun");
const QString kAddress = QStringLiteral("IP");
const QString kDefaultAddress = QStringLiteral("127.0.0.1");
const QString kSounds = QStringLiteral("Sounds");
const QString kMoveList = QStringLiteral("MoveList");
const QString kMoveHints = QStringLiteral("MoveHints");
const QString kRouterPort = QStringLiteral("RouterPort");
const QString kEngine = QStringLiteral("Engine");
const QString kWindowScale = QStringLiteral("WindowScale");
constexpr int kDefaultWindowScale = 100;

}  // namespace

bool Settings::BeginFirstRun() const {
    CreateSettingsKey(kSettingsKey);
    if (!Text(kFirstRun).isEmpty()) return false;
    WriteSettings(kSettingsKey, {{kFirstRun, QStringLiteral("0")},
                                 {kAddress, kDefaultAddress},
                                 {kSounds, QStringLiteral("1")}});
    return true;
}

QString Settings::Address() const {
    return Text(kAddress);
}

bool Settings::SetAddress(const QString& address) const {
    return Write(kAddress, address);
}

bool Settings::Sounds() const {
    return Flag(kSounds);
}

bool Settings::SetSounds(bool on) const {
    return WriteFlag(kSounds, on);
}

bool Settings::MoveList() const {
    return Flag(kMoveList);
}

bool Settings::SetMoveList(bool on) const {
    return WriteFlag(kMoveList, on);
}

bool Settings::MoveHints() const {
    return Flag(kMoveHints);
}

bool Settings::SetMoveHints(bool on) const {
    return WriteFlag(kMoveHints, on);
}

bool Settings::RouterPort() const {
    return Flag(kRouterPort);
}

bool Settings::SetRouterPort(bool on) const {
    return WriteFlag(kRouterPort, on);
}

QString Settings::Engine() const {
    return Text(kEngine);
}

int Settings::WindowScale() const {
    bool number = false;
    const int percent = Text(kWindowScale).trimmed().toInt(&number);
    if (!number ||
        std::find(kWindowScales.begin(), kWindowScales.end(), percent) == kWindowScales.end())
        return kDefaultWindowScale;
    return percent;
}

bool Settings::SetWindowScale(int percent) const {
    return Write(kWindowScale, QString::number(percent));
}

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
    if (!QFileInfo::exists(path)) return {};
    QSettings settings(path, QSettings::IniFormat);
    const QVariant value = settings.value(name);
    // QSettings cuts an unquoted value at a semicolon and splits it at commas.
    const std::optional<QString> written = HandWrittenValue(path, name);
    if (written &&
        (value.typeId() == QMetaType::QStringList || written->contains(QLatin1Char(';'))))
        return *written;
    return value.canConvert<QString>() ? value.toString() : QString();
}

bool WriteSetting(const QString& keyPath, const QString& name, const QString& text) {
    return WriteSettings(keyPath, {{name, text}});
}

bool WriteSettings(const QString& keyPath,
                   std::initializer_list<std::pair<QString, QString>> values) {
    const QString path = SettingsFile(keyPath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSettings settings(path, QSettings::IniFormat);
    for (const auto& [name, text] : values) settings.setValue(name, text);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

}  // namespace tolvan
