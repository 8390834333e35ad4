// Starts the program: the application, its one window, the message loop.
#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

#include "main/MainForm.h"
#include "net/LinkTimes.h"
#include "shell/QtCuePlayer.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvan"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon.png")));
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
