// Paints the artwork and synthesises the sound cues into a resources folder. Run by hand; the
// output is committed, so building the program needs neither this tool nor its font.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <functional>

#include "AboutPhoto.h"
#include "AppIcon.h"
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
#include "shell/PictureName.h"

namespace {

constexpr int kJpegQuality = 90;

constexpr int kScales[] = {1, 2, 3};

bool Save(const QImage& image, const QDir& folder, const QString& name, int quality = -1) {
    QString path = folder.filePath(name);
    if (image.save(path, nullptr, quality)) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

// "name.png" at 1x, "name@2x.png" and "name@3x.png": the program picks the one for the screen.
bool SaveScaled(const std::function<QImage(int scale)>& paint, const QDir& folder,
                const QString& name, int quality = -1) {
    bool ok = true;
    for (int scale : kScales)
        ok &= Save(paint(scale), folder, tolvan::PictureVariant(name, scale), quality);
    return ok;
}

bool SavePictures(const QDir& out) {
    bool ok = SaveScaled(PaintBoard, out, "board.ppm");
    for (const char* code = kPieceCodes; *code != '\0'; ++code) {
        ok &= SaveScaled([c = *code](int scale) { return PaintPiece(c, 34, scale); }, out,
                         QString("pieces/piece_%1.png").arg(QChar(*code)));
    }
    ok &= SaveScaled([](int scale) { return PaintPiece('1', 64, scale); }, out, "icon.png");
    ok &= SaveScaled(PaintLandscape, out, "landscape.ppm");
    ok &= SaveScaled(PaintOpponentBubble, out, "bubble_opponent.png");
    ok &= SaveScaled(PaintMyBubble, out, "bubble_mine.png");
    const struct {
        QColor glass;
        const char* name;
    } lamps[] = {{QColor(226, 34, 26), "bulb_red.png"},
                 {QColor(40, 190, 60), "bulb_green.png"},
                 {QColor(150, 150, 150), "bulb_gray.png"}};
    for (const auto& lamp : lamps)
        ok &= SaveScaled([&](int scale) { return PaintLamp(lamp.glass, scale); }, out, lamp.name);
    ok &= SaveScaled(PaintAlarmClock, out, "clock.png");
    ok &= SaveScaled(PaintNotepad, out, "notepad.png");
    ok &= SaveScaled([](int scale) { return PaintSelectionFrame(QColor(214, 22, 22), scale); }, out,
                     "select_r.png");
    ok &= SaveScaled([](int scale) { return PaintSelectionFrame(QColor(16, 150, 50), scale); }, out,
                     "select_g.png");
    ok &= SaveScaled(PaintAboutPhoto, out, "about.jpg", kJpegQuality);
    ok &= SaveAppIcons(out);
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
