#include "shell/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <utility>

#include "logs/RegularFile.h"
#include "shell/WindowScale.h"

namespace tolvan {
namespace {

// A settings file is a few lines; anything larger is no settings file of ours.
constexpr qint64 kMaxSettingsBytes = 256 * 1024;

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

// QSettings opens the file itself, waiting on a FIFO and reading any size
// whole: it gets only a regular file within the limit, or none yet. Only the
// player's own folder holds it, so the look just before is enough.
bool SafeToOpen(const QString& path) {
    const FileProblem problem = CheckRegularFile(path, kMaxSettingsBytes, nullptr);
    return problem == FileProblem::None || problem == FileProblem::Missing;
}

// The file's bytes when it is a regular file within the limit, in one open:
// reading one byte more than the limit tells a larger file.
std::optional<QByteArray> SettingsText(const QString& path) {
    QByteArray bytes;
    if (!ReadFileHead(path, kMaxSettingsBytes + 1, &bytes, nullptr) ||
        bytes.size() > kMaxSettingsBytes)
        return std::nullopt;
    return bytes;
}

// The "name=value" lines of the file's general section (the lines before any
// section, and [General]), each value trimmed but otherwise as written.
QList<std::pair<QString, QString>> GeneralValues(const QByteArray& text) {
    QList<std::pair<QString, QString>> values;
    bool general = true;
    for (const QByteArray& raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'[')) {
            general = line == QLatin1String("[General]");
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!general || equals <= 0 || line.startsWith(u';') || line.startsWith(u'#')) continue;
        values.append({line.left(equals).trimmed(), line.mid(equals + 1).trimmed()});
    }
    return values;
}

// Unquoted, a comma makes a list of a value and a semicolon cuts it short:
// the INI reader's syntax, not what a user writing a path by hand means. Such
// a value is taken as written; quoted (as QSettings writes it), the reader
// keeps it whole.
bool ReaderWouldSplit(const QString& written) {
    return !written.startsWith(u'"') && (written.contains(u',') || written.contains(u';'));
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

QString RecentRecordKey(int number) {
    return QStringLiteral("RecentRecord%1").arg(number);
}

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
    const std::optional<QByteArray> text = SettingsText(path);
    if (!text) return {};
    std::optional<QString> written;
    for (const auto& [key, value] : GeneralValues(*text)) {
        if (key == name) written = value;
    }
    if (written && ReaderWouldSplit(*written)) return *written;
    QSettings settings(path, QSettings::IniFormat);
    const QVariant value = settings.value(name);
    return value.canConvert<QString>() ? value.toString() : QString();
}

bool WriteSetting(const QString& keyPath, const QString& name, const QString& text) {
    return WriteSettings(keyPath, {{name, text}});
}

bool WriteSettings(const QString& keyPath, const QList<std::pair<QString, QString>>& values) {
    const QString path = SettingsFile(keyPath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!SafeToOpen(path) || !SafeToOpen(path + QStringLiteral(".lock"))) return false;
    const std::optional<QByteArray> before = SettingsText(path);
    QSettings settings(path, QSettings::IniFormat);
    // QSettings writes back every value as it read it: a value written by hand
    // that it would split goes back as written, quoted, so it stays whole.
    if (before) {
        for (const auto& [key, value] : GeneralValues(*before)) {
            if (ReaderWouldSplit(value)) settings.setValue(key, value);
        }
    }
    for (const auto& [name, text] : values) settings.setValue(name, text);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

QStringList Settings::RecentRecords() const {
    QStringList paths;
    for (int number = 1; number <= kRecentRecordsKept; ++number) {
        const QString path = Text(RecentRecordKey(number));
        if (!path.isEmpty()) paths << path;
    }
    return paths;
}

bool Settings::SetRecentRecords(const QStringList& paths) const {
    // Every key is written, so a shorter list leaves none of the old ones behind.
    QList<std::pair<QString, QString>> values;
    for (int number = 1; number <= kRecentRecordsKept; ++number)
        values.append({RecentRecordKey(number), paths.value(number - 1)});
    return WriteSettings(kSettingsKey, values);
}

}  // namespace tolvan
