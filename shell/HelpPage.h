// The help page, kept with the program's data and shown in the program's help window.
#pragma once

#include <QUrl>

namespace tolvan {

// The file URL of "xiangicq.html" beside the program or in its installed data folder.
QUrl HelpPageUrl();

}  // namespace tolvan
