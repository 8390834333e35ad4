// The picture half of the board: the 32 piece images follow the grid.
#include "main/ImageControl.h"
#include "main/MainForm.h"
#include "rules/Geometry.h"
#include "rules/Setup.h"

namespace tolvan {
namespace {

void Park(ImageControl* image) {
    image->MoveTo(kParkedPos, kParkedPos);
    image->hide();
}

}  // namespace

void TMainForm::SetUpBoard(const QString& side, int handicap) {
    SelectRImage->hide();
    SelectGImage->hide();
    pieceSelected_ = false;
    const SetupSide setupSide = ParseSetupSide(side.toStdString());
    tolvan::SetUpBoard(game_.board, setupSide, handicap);
    if (setupSide == SetupSide::None) return;

    for (std::size_t i = 0; i < kPieceImages.size(); ++i) {
        const Square s = OpeningSquare(kPieceImages[i], setupSide);
        PieceImages[i]->MoveTo(SquareLeft(s.col), SquareTop(s.row));
        PieceImages[i]->show();
    }
    const HandicapRemoval removal = HandicapSquares(setupSide, handicap);
    for (int i = 0; i < removal.count; ++i) {
        for (ImageControl* image : PieceImages) {
            if (image->Left() == SquareLeft(removal.squares[i].col) &&
                image->Top() == SquareTop(removal.squares[i].row))
                Park(image);
        }
    }
}

}  // namespace tolvan
