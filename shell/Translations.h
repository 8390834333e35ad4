// The texts' language: the program's own translation for the user's language
// when one is installed, and Qt's own dialogs in the same language.
#pragma once

class QCoreApplication;

namespace tolvan {

// Installs the translators, owned by the application. Without a translation
// of ours, the program speaks as written and Qt's dialogs speak zh_TW.
void InstallTranslations(QCoreApplication& app);

}  // namespace tolvan
