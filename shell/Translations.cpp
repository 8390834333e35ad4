#include "shell/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "shell/DataFile.h"

namespace tolvan {
namespace {

// Built in first, then the install's share folder.
bool LoadOwn(QTranslator& translator) {
    const QString folders[] = {QStringLiteral(":/translations"),
                               DataFilePath(QStringLiteral("translations"))};
    for (const QString& folder : folders) {
        // File names the program looks for: tolvan_<language>.qm
        if (translator.load(QLocale(), QStringLiteral("tolvan"), QStringLiteral("_"), folder))
            return true;
    }
    return false;
}

bool LoadQt(QTranslator& translator, const QTranslator* own) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (own && !own->language().isEmpty())
        return translator.load(QLocale(own->language()), QStringLiteral("qtbase"),
                               QStringLiteral("_"), folder);
    return translator.load(QStringLiteral("qtbase_zh_TW"), folder);
}

}  // namespace

void InstallTranslations(QCoreApplication& app) {
    auto* own = new QTranslator(&app);
    if (LoadOwn(*own)) {
        QCoreApplication::installTranslator(own);
    } else {
        delete own;
        own = nullptr;
    }
    // Qt's own boxes and dialogs (Yes/No, the save dialog) speak the program's language.
    auto* qt = new QTranslator(&app);
    if (LoadQt(*qt, own))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
}

}  // namespace tolvan
