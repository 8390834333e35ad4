// Starts the program: the command line, the application, its one window, the message loop.
#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>

#include "main/MainForm.h"
#include "net/LinkTimes.h"
#include "shell/CommandLine.h"
#include "shell/Picture.h"
#include "shell/QtCuePlayer.h"
#include "shell/WindowScale.h"
#include "table/HeldGameStore.h"

int main(int argc, char* argv[]) {
    // Read before the application exists, so --help and --version work without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    const tolvan::CommandLineReply reply = tolvan::ReadCommandLine(arguments);
    if (reply.exit) {
        std::fputs(reply.text.toLocal8Bit().constData(), stdout);
        return reply.exitCode;
    }

    tolvan::ApplyWindowScale();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvan"));
    QApplication::setApplicationVersion(QStringLiteral(TOLVAN_VERSION));
    // Docks and task bars match the window to the installed tolvan.desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("tolvan"));
    // From the picture itself: a QIcon made from a file name would first look for an icon
    // engine and load every image plugin to learn the file's format.
    QApplication::setWindowIcon(
        QIcon(tolvan::LoadPicture(QStringLiteral(":/icon.png"), app.devicePixelRatio())));
    // Qt's own boxes and dialogs (Yes/No, the save dialog) speak the program's language.
    QTranslator qtText;
    if (qtText.load(QStringLiteral("qtbase_zh_TW"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtText);
    QFont font(QStringLiteral("AR PL UMing TW"));
    font.setPixelSize(12);
    QApplication::setFont(font);

    tolvan::QtCuePlayer cues;
    tolvan::MainFormOptions options;
    options.arguments = QApplication::arguments().mid(1);
    options.cues = &cues;
    options.heldGamePath = tolvan::HeldGamePath();
    // Only the system tests set this, to shorten the link's waits.
    options.linkTimes = tolvan::LinkTimesFrom(qgetenv("TOLVAN_LINK_TIMES").toStdString());
    tolvan::TMainForm form(std::move(options));
    if (form.StartupDone())
        form.show();
    else
        QObject::connect(&form, &tolvan::TMainForm::startupFinished, &form,
                         [&form] { form.show(); });
    return app.exec();
}
