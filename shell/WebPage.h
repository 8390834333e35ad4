// Opening a web page in the browser this desktop has registered for HTML.
#pragma once

#include <QString>

namespace tolvan {

// Cuts a registered command down to its program: drops everything from the
// first "%", one leading double quote, everything from the next double quote,
// and trailing blanks.
QString CutCommandToProgram(const QString& command);

// Starts the registered browser with url as its one argument, without a
// shell. With no browser registered, or one that does not start, nothing
// happens.
void OpenWebPage(const QString& url);

}  // namespace tolvan
