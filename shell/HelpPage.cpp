#include "shell/HelpPage.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

#include "shell/DataFile.h"
#include "shell/Modal.h"

namespace tolvan {

QUrl HelpPageUrl() {
    return QUrl::fromLocalFile(DataFilePath(QStringLiteral("xiangicq.html")));
}

void OpenHelpPage(QWidget* parent) {
    const QUrl url = HelpPageUrl();
    const QString file = QDir::toNativeSeparators(url.toLocalFile());
    if (!QFileInfo::exists(url.toLocalFile()))
        ShowError(parent,
                  QCoreApplication::translate("HelpPage", "找不到說明網頁「%1」。").arg(file));
    else if (!QDesktopServices::openUrl(url))
        ShowError(
            parent,
            QCoreApplication::translate("HelpPage", "沒有可開啟說明網頁「%1」的程式。").arg(file));
}

}  // namespace tolvan
