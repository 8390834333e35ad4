// The program's three settings, kept per user in an INI file under the XDG
// config folder: the key path "SOFTWARE\Brenmoor\Chess" is the file
// Brenmoor/Chess.ini there.
#pragma once

#include <QString>
#include <initializer_list>
#include <utility>

namespace tolvan {

inline const QString kSettingsKey = QStringLiteral("SOFTWARE\\Brenmoor\\Chess");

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
bool WriteSettings(const QString& keyPath,
                   std::initializer_list<std::pair<QString, QString>> values);

}  // namespace tolvan
