#include "ArtFont.h"

#include <QFontDatabase>
#include <QStringList>

bool CalligraphyFontInstalled() {
    return QFontDatabase::families().contains(QString::fromLatin1(kCalligraphyFamily));
}

QFont CalligraphyFont(int pixelSize) {
    QFont font(QString::fromLatin1(kCalligraphyFamily));
    font.setPixelSize(pixelSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}
