// The help page about playing over the link, installed beside the program.
#pragma once

#include <QUrl>

namespace tolvan {

// The file URL of "xiangicq.html" in the program's folder.
QUrl HelpPageUrl();

// Opens the help page in the registered browser.
void OpenHelpPage();

}  // namespace tolvan
