// The command line as far as it is read before the window exists: --help and --version print
// and end the program. Everything else, "/w" and "/j ADDRESS" included, is left to the window.
#pragma once

#include <QString>
#include <QStringList>

namespace tolvan {

struct CommandLineReply {
    bool exit = false;  // print text on standard output and end with exitCode
    int exitCode = 0;
    QString text;
};

// arguments as the system passes them, the program's name first.
CommandLineReply ReadCommandLine(const QStringList& arguments);

}  // namespace tolvan
