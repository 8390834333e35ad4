#pragma once

#include <QFont>

// The calligraphic face for piece names, the river words and the painting's inscription.
inline constexpr const char* kCalligraphyFamily = "AR PL UKai TW";

// True when the calligraphic face is installed; without it Qt would quietly substitute another.
bool CalligraphyFontInstalled();

QFont CalligraphyFont(int pixelSize);
