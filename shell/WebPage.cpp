#include "shell/WebPage.h"

#include <QProcess>

#include "shell/XdgDefaultApp.h"

namespace tolvan {

QString CutCommandToProgram(const QString& command) {
    const QChar quote(QLatin1Char('"'));
    QString program = command;
    const qsizetype percent = program.indexOf(QLatin1Char('%'));
    if (percent >= 0) program.truncate(percent);
    if (program.startsWith(quote)) program.remove(0, 1);
    const qsizetype closing = program.indexOf(quote);
    if (closing >= 0) program.truncate(closing);
    while (program.endsWith(QLatin1Char(' '))) program.chop(1);
    return program;
}

void OpenWebPage(const QString& url) {
    const QString program =
        CutCommandToProgram(DefaultApplicationCommand(QStringLiteral("text/html")));
    if (program.isEmpty()) return;
    // The URL is one argument of its own: no shell ever sees it.
    QProcess::startDetached(program, {url});
}

}  // namespace tolvan
