#include "shell/HelpPage.h"

#include "shell/DataFile.h"

namespace tolvan {

QUrl HelpPageUrl() {
    return QUrl::fromLocalFile(DataFilePath(QStringLiteral("xiangicq.html")));
}

}  // namespace tolvan
