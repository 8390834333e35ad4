#include "shell/CommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace tolvan {
namespace {

const char kDescription[] =
    "Chinese chess (xiangqi) for two players on two computers, over TCP port 2003.\n"
    "Only the first argument is looked at; an argument not listed here is ignored.";

// The usage line names the program as it was called; before the application object exists
// Qt does not know that name.
QString HelpText(const QCommandLineParser& parser, const QString& program) {
    const QString text = parser.helpText();
    return QStringLiteral("Usage: ") + program +
           text.mid(text.indexOf(QStringLiteral(" [options]")));
}

}  // namespace

CommandLineReply ReadCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // "-reverse" or "-platform" (Qt's own options) must not read as a bundle of "-v" and friends.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QString::fromLatin1(kDescription));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("/w"),
                                 QStringLiteral("Wait for a connection at once."),
                                 QStringLiteral("[/w"));
    parser.addPositionalArgument(
        QStringLiteral("/j"),
        QStringLiteral("Pause four seconds, then connect to ADDRESS (a name or an IPv4 address)."),
        QStringLiteral("| /j ADDRESS"));
    parser.addPositionalArgument(QStringLiteral("FILE.pgn"),
                                 QStringLiteral("Open the game record FILE.pgn to step through."),
                                 QStringLiteral("| FILE.pgn]"));
    // Unknown options are no error: like any other argument they do nothing.
    parser.parse(arguments);
    const QString program = QFileInfo(arguments.value(0, QStringLiteral("tolvan"))).fileName();
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all")) ||
        arguments.value(1) == QLatin1String("/?"))
        return {true, 0, HelpText(parser, program)};
    if (parser.isSet(version))
        return {true, 0, QStringLiteral("Tolvan %1\n").arg(QStringLiteral(TOLVAN_VERSION))};
    return {};
}

}  // namespace tolvan
