// Paints the artwork and synthesises the sound cues into a resources folder. Run by hand; the
// output is committed, so building the program needs neither this tool nor its font.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "AboutPhoto.h"
#include "ArtFont.h"
#include "BoardArt.h"
#include "BubbleArt.h"
#include "ClockArt.h"
#include "LampArt.h"
#include "LandscapeArt.h"
#include "NotepadArt.h"
#include "PieceArt.h"
#include "SelectionArt.h"
#include "SoundCues.h"

namespace {

constexpr int kJpegQuality = 90;

bool Save(const QImage& image, const QDir& folder, const QString& name, int quality = -1) {
    QString path = folder.filePath(name);
    if (image.save(path, nullptr, quality)) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

bool SavePictures(const QDir& out) {
    bool ok = Save(PaintBoard(), out, "board.png");
    for (const char* code = kPieceCodes; *code != '\0'; ++code)
        ok &= Save(PaintPiece(*code, 34), out, QString("pieces/piece_%1.png").arg(QChar(*code)));
    ok &= Save(PaintPiece('1', 64), out, "icon.png");
    ok &= Save(PaintLandscape(), out, "landscape.png");
    ok &= Save(PaintOpponentBubble(), out, "bubble_opponent.png");
    ok &= Save(PaintMyBubble(), out, "bubble_mine.png");
    ok &= Save(PaintLamp(QColor(226, 34, 26)), out, "bulb_red.png");
    ok &= Save(PaintLamp(QColor(40, 190, 60)), out, "bulb_green.png");
    ok &= Save(PaintLamp(QColor(150, 150, 150)), out, "bulb_gray.png");
    ok &= Save(PaintAlarmClock(), out, "clock.png");
    ok &= Save(PaintNotepad(), out, "notepad.png");
    ok &= Save(PaintSelectionFrame(QColor(214, 22, 22)), out, "select_r.png");
    ok &= Save(PaintSelectionFrame(QColor(16, 150, 50)), out, "select_g.png");
    ok &= Save(PaintAboutPhoto(), out, "about.jpg", kJpegQuality);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resources folder>\n", argv[0]);
        return 2;
    }
    if (!CalligraphyFontInstalled()) {
        std::fprintf(stderr, "the font \"%s\" is missing (Debian: fonts-arphic-ukai)\n",
                     kCalligraphyFamily);
        return 1;
    }
    QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath("pieces") || !out.mkpath("sounds")) {
        std::fprintf(stderr, "cannot create folders under %s\n", argv[1]);
        return 1;
    }
    bool ok = SavePictures(out);
    ok &= WriteSoundCues(out.filePath("sounds").toStdString());
    return ok ? 0 : 1;
}
