#pragma once

#include <QDir>

// The program's icon, the red general's piece, in the desktop's icon theme layout under out:
// icons/hicolor/<n>x<n>/apps/tolvan.png for the usual sizes and scalable/apps/tolvan.svg.
bool SaveAppIcons(const QDir& out);
