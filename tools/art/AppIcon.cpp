#include "AppIcon.h"

#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>

#include "PieceArt.h"

namespace {

constexpr char kIconPiece = '1';
constexpr int kDesignSize = 34;
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

bool SaveSvg(const QString& path) {
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(kDesignSize, kDesignSize));
    svg.setViewBox(QRect(0, 0, kDesignSize, kDesignSize));
    svg.setTitle(QStringLiteral("Tolvan"));
    svg.setDescription(QStringLiteral("The red general's piece"));
    QPainter p;
    if (!p.begin(&svg)) return false;
    p.setRenderHint(QPainter::Antialiasing);
    DrawPiece(p, kIconPiece);
    return p.end();
}

}  // namespace

bool SaveAppIcons(const QDir& out) {
    bool ok = true;
    for (int size : kSizes) {
        const QString folder = QStringLiteral("icons/hicolor/%1x%1/apps").arg(size);
        const QString path = out.filePath(folder + QStringLiteral("/tolvan.png"));
        ok &= out.mkpath(folder) && PaintPiece(kIconPiece, size).save(path);
    }
    const QString scalable = QStringLiteral("icons/hicolor/scalable/apps");
    ok &= out.mkpath(scalable) && SaveSvg(out.filePath(scalable + QStringLiteral("/tolvan.svg")));
    if (!ok) std::fprintf(stderr, "cannot write the icons under %s\n", qPrintable(out.path()));
    return ok;
}
