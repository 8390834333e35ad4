// Every setting the program keeps, per user, in one INI file under the XDG
// config folder: the key path "SOFTWARE\Brenmoor\Chess" is the file
// Brenmoor/Chess.ini there. Each key's name, type and default are in
// Settings below; the rest of the program never names a key.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace tolvan {

inline const QString kSettingsKey = QStringLiteral("SOFTWARE\\Brenmoor\\Chess");

// The settings as values. Each call reads or writes the file, so two copies
// of the program (or a test and its window) see each other's changes. A
// value that cannot be read is the default; one that cannot be written is
// lost, and the setter says so by returning false.
class Settings {
  public:
    // The first start makes the file with FirstRun, IP and Sounds; true when
    // this was the first start.
    bool BeginFirstRun() const;

    // IP: the address 連線 last called; "127.0.0.1" at the first start,
    // empty when the line is there and empty.
    QString Address() const;
    bool SetAddress(const QString& address) const;
    // Sounds, MoveList, MoveHints, RouterPort: on unless "0".
    bool Sounds() const;
    bool SetSounds(bool on) const;
    bool MoveList() const;
    bool SetMoveList(bool on) const;
    bool MoveHints() const;
    bool SetMoveHints(bool on) const;
    bool RouterPort() const;
    bool SetRouterPort(bool on) const;
    // Engine: the engine's command line as written; empty for Debian's.
    QString Engine() const;
    // WindowScale: 100, 125, 150 or 200; anything else is 100.
    int WindowScale() const;
    bool SetWindowScale(int percent) const;
    // RecentRecord1 … RecentRecord10: the records last opened or saved, the
    // newest first; empty values are left out.
    QStringList RecentRecords() const;
    bool SetRecentRecords(const QStringList& paths) const;
};

// How many records 最近的棋譜 keeps.
inline constexpr int kRecentRecordsKept = 10;

// The file itself, for Settings and for tests that look at what it holds.

// Creates the key (its file) when it does not exist yet; failure is not reported.
void CreateSettingsKey(const QString& keyPath);

// A missing key, a missing value or an unreadable file (or one that is no
// regular file) reads as the empty text. A value is read as it stands in the
// file, commas and semicolons too: a user writing a path by hand need not
// know the INI reader's lists and comments.
QString ReadSetting(const QString& keyPath, const QString& name);

// Returns false when the value could not be stored; nothing else is reported.
// A value with a comma or a semicolon is written quoted, and so read back whole.
bool WriteSetting(const QString& keyPath, const QString& name, const QString& text);

// Several values stored at once, in one write of the file.
bool WriteSettings(const QString& keyPath, const QList<std::pair<QString, QString>>& values);

}  // namespace tolvan
