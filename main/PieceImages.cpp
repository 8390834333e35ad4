// The picture half of the board: the 32 piece images follow the grid.
#include "main/ImageControl.h"
#include "main/MainForm.h"
#include "rules/Geometry.h"
#include "rules/Setup.h"

namespace tolvan {
namespace {

// A parked image is hidden at kParkedPos, so only images in play sit on grid points.
void Park(ImageControl* image) {
    image->MoveTo(kParkedPos, kParkedPos);
    image->hide();
}

}  // namespace

// Each image first goes to its opening square for setupSide. Any image standing on a square
// HandicapSquares lists is then parked, found by comparing pixel positions. For SetupSide::None
// the images stay where they are, with only the pick-up dropped.
void TMainForm::LayOutPieces(SetupSide setupSide, int handicap) {
    DropPickUp();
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

// Each piece on the grid takes a free image of its code; the rest are parked.
void TMainForm::LayOutPosition(const Position& position) {
    DropPickUp();
    // used keeps two pieces of one code from sharing an image; the inner loop takes the first free
    // match and does not run for non-piece codes.
    std::array<bool, kPieceImages.size()> used{};
    for (int col = 1; col <= kColumns; ++col) {
        for (int row = 1; row <= kRows; ++row) {
            const PieceCode code = position.board(col, row);
            for (std::size_t i = 0; i < kPieceImages.size() && IsPiece(code); ++i) {
                if (used[i] || kPieceImages[i].code != code) continue;
                used[i] = true;
                PieceImages[i]->MoveTo(SquareLeft(col), SquareTop(row));
                PieceImages[i]->show();
                break;
            }
        }
    }
    // Images that no piece claimed, such as captured ones, leave the board.
    for (std::size_t i = 0; i < kPieceImages.size(); ++i)
        if (!used[i]) Park(PieceImages[i]);
}

}  // namespace tolvan
