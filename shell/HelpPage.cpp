#include "shell/HelpPage.h"

#include <QCoreApplication>
#include <QDir>

#include "shell/WebPage.h"

namespace tolvan {

QUrl HelpPageUrl() {
    return QUrl::fromLocalFile(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("xiangicq.html")));
}

void OpenHelpPage() {
    OpenWebPage(HelpPageUrl().toString(QUrl::FullyEncoded));
}

}  // namespace tolvan
