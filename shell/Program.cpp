// Starts the program: the command line, the application, its one window, the message loop.
#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QProcess>
#include <cstdio>
#include <optional>

#include "main/MainForm.h"
#include "net/LinkTimes.h"
#include "shell/CommandLine.h"
#include "shell/Picture.h"
#include "shell/QtCuePlayer.h"
#include "shell/QuitSignals.h"
#include "shell/Translations.h"
#include "shell/WindowScale.h"
#include "table/HeldGameStore.h"

namespace {

// The copy a restart asked for, once this one has let go of everything.
void StartAgain(const QStringList& arguments, int appliedScale) {
    tolvan::UndoWindowScale(appliedScale);
    if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments))
        std::fputs("tolvan: could not start again\n", stderr);
}

}  // namespace

int main(int argc, char* argv[]) {
    // Read before the application exists, so --help and --version work without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    const tolvan::CommandLineReply reply = tolvan::ReadCommandLine(arguments);
    if (reply.exit) {
        std::fputs(reply.text.toLocal8Bit().constData(), stdout);
        return reply.exitCode;
    }

    const int appliedScale = tolvan::ApplyWindowScale();
    QApplication app(argc, argv);
    // Made before the window, so that it outlives it: a signal during the
    // window's last steps is caught too.
    tolvan::QuitSignals quitSignals;
    QApplication::setApplicationName(QStringLiteral("Tolvan"));
    QApplication::setApplicationVersion(QStringLiteral(TOLVAN_VERSION));
    // Docks and task bars match the window to the installed tolvan.desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("tolvan"));
    // From the picture itself: a QIcon made from a file name would first look for an icon
    // engine and load every image plugin to learn the file's format.
    QApplication::setWindowIcon(
        QIcon(tolvan::LoadPicture(QStringLiteral(":/icon.png"), app.devicePixelRatio())));
    tolvan::InstallTranslations(app);
    QFont font(QStringLiteral("AR PL UMing TW"));
    font.setPixelSize(12);
    QApplication::setFont(font);

    tolvan::QtCuePlayer cues;
    tolvan::MainFormOptions options;
    options.arguments = QApplication::arguments().mid(1);
    options.cues = &cues;
    options.heldGamePath = tolvan::HeldGamePath();
    // Links stay plain until the window can show the pairing: with an
    // identity here two copies could never confirm each other, and no game
    // could start. Set identityPath = IdentityPath() and knownPeersPath =
    // KnownPeersPath() once it can.
    // Only the system tests set this, to shorten the link's waits.
    options.linkTimes = tolvan::LinkTimesFrom(qgetenv("TOLVAN_LINK_TIMES").toStdString());
    std::optional<QStringList> restart;
    int code = 0;
    {
        tolvan::TMainForm form(std::move(options));
        QObject::connect(&quitSignals, &tolvan::QuitSignals::Requested, &form,
                         &tolvan::TMainForm::QuitOnSignal);
        if (form.StartupDone())
            form.show();
        else
            QObject::connect(&form, &tolvan::TMainForm::startupFinished, &form,
                             [&form] { form.show(); });
        code = app.exec();
        restart = form.RestartArguments();
    }
    if (restart) StartAgain(*restart, appliedScale);
    return code;
}
