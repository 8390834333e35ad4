// A move played on a window as the player plays it: a click on the piece,
// then on the board at the target point.
#pragma once

#include "main/ImageControl.h"
#include "main/MainForm.h"
#include "main/board/BoardView.h"
#include "rules/Geometry.h"
#include "tests/gui/Controls.h"

namespace tolvan {

inline ImageControl* ImageAt(TMainForm& form, Square s) {
    for (ImageControl* image : controls::PieceImages(form))
        if (!image->isHidden() && image->Left() == SquareLeft(s.col) &&
            image->Top() == SquareTop(s.row))
            return image;
    return nullptr;
}

inline void PlayMove(TMainForm& form, Square from, Square to) {
    form.Board().r_1Click(ImageAt(form, from));
    form.Board().Image1MouseMove(40 * to.col - 20, 40 * to.row - 18);
    form.Board().Image1Click();
}

}  // namespace tolvan
