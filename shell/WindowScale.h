// 選項 → 視窗大小: the whole window drawn at 100, 125, 150 or 200 %, with the
// pictures' sharper 2× and 3× art. Qt scales a window by a factor it reads
// when the application starts, so a new size takes effect at the next start.
#pragma once

#include <array>

namespace tolvan {

inline constexpr std::array<int, 4> kWindowScales{100, 125, 150, 200};

// Before the application exists: asks Qt for the kept size, unless the
// environment already chose a factor (the player's own QT_SCALE_FACTOR wins).
// Returns the size applied, or 0 when the environment chose.
int ApplyWindowScale();
// Takes back the factor ApplyWindowScale put in the environment (`applied`
// is what it returned), so that a copy started from this one reads the
// setting afresh; a factor the environment chose stays.
void UndoWindowScale(int applied);

}  // namespace tolvan
