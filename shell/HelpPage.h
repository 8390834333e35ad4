// The help page about playing over the link, kept with the program's data.
#pragma once

#include <QUrl>

class QWidget;

namespace tolvan {

// The file URL of "xiangicq.html" beside the program or in its installed data folder.
QUrl HelpPageUrl();

// Opens the help page as the desktop opens any web page (its default browser, or a portal
// inside a sandbox). When the page is missing or nothing can open it, a box says so and
// names the file.
void OpenHelpPage(QWidget* parent);

}  // namespace tolvan
