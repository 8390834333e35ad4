#include "shell/XdgDefaultApp.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTextStream>

namespace tolvan {
namespace {

QString EnvOr(const char* name, const QString& fallback) {
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}

QStringList EnvListOr(const char* name, const QString& fallback) {
    return EnvOr(name, fallback).split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

QString ConfigHome() {
    return EnvOr("XDG_CONFIG_HOME", QDir::homePath() + "/.config");
}
QString DataHome() {
    return EnvOr("XDG_DATA_HOME", QDir::homePath() + "/.local/share");
}
QStringList ConfigDirs() {
    return EnvListOr("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
}
QStringList DataDirs() {
    return EnvListOr("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
}

QStringList ApplicationDirs() {
    QStringList dirs{DataHome() + "/applications"};
    for (const QString& dir : DataDirs()) dirs.append(dir + "/applications");
    return dirs;
}

// The folders that may hold a mimeapps.list, most important first.
QStringList MimeAppsDirs() {
    QStringList dirs{ConfigHome()};
    dirs += ConfigDirs();
    dirs += ApplicationDirs();
    return dirs;
}

// In each folder a desktop's own list comes before the shared one.
QStringList MimeAppsFiles() {
    QStringList names;
    const QStringList desktops =
        qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& desktop : desktops) names.append(desktop.toLower() + "-mimeapps.list");
    names.append(QStringLiteral("mimeapps.list"));
    QStringList files;
    for (const QString& dir : MimeAppsDirs())
        for (const QString& name : names) files.append(dir + QLatin1Char('/') + name);
    return files;
}

// Undoes the escapes of a desktop-file string value.
QString Unescaped(const QString& value) {
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != QLatin1Char('\\') || i + 1 == value.size()) {
            text.append(value[i]);
            continue;
        }
        const QChar next = value[++i];
        if (next == QLatin1Char('s'))
            text.append(QLatin1Char(' '));
        else if (next == QLatin1Char('t'))
            text.append(QLatin1Char('\t'));
        else if (next == QLatin1Char('n'))
            text.append(QLatin1Char('\n'));
        else if (next == QLatin1Char('r'))
            text.append(QLatin1Char('\r'));
        else
            text.append(next);
    }
    return text;
}

// The raw value of key in [group] of a desktop-style file; empty if absent.
QString KeyValue(const QString& path, const QString& group, const QString& key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QTextStream in(&file);
    bool inGroup = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == QLatin1Char('[') + group + QLatin1Char(']');
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inGroup || equals < 0 || line.left(equals).trimmed() != key) continue;
        return line.mid(equals + 1).trimmed();
    }
    return {};
}

QString DesktopEntryPath(const QString& id) {
    for (const QString& dir : ApplicationDirs()) {
        const QString path = dir + QLatin1Char('/') + id;
        if (QFile::exists(path)) return path;
    }
    return {};
}

QString ExecOf(const QString& id) {
    const QString path = DesktopEntryPath(id);
    if (path.isEmpty()) return {};
    return Unescaped(KeyValue(path, QStringLiteral("Desktop Entry"), QStringLiteral("Exec")));
}

}  // namespace

QString DefaultApplicationCommand(const QString& mimeType) {
    for (const QString& list : MimeAppsFiles()) {
        const QString ids = KeyValue(list, QStringLiteral("Default Applications"), mimeType);
        for (const QString& id : ids.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString command = ExecOf(id.trimmed());
            if (!command.isEmpty()) return command;
        }
    }
    return {};
}

}  // namespace tolvan
