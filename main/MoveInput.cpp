// The local player's clicks become moves for the match; the piece images
// follow every move the match makes, of either side.
#include "main/BoardMarks.h"
#include "main/ImageControl.h"
#include "main/MainForm.h"
#include "rules/Geometry.h"

namespace tolvan {
namespace {

Square SquareOf(const ImageControl& image) {
    return PointToSquare(image.Left(), image.Top());
}

bool StandsOn(const ImageControl& image, int col, int row) {
    return image.Left() == SquareLeft(col) && image.Top() == SquareTop(row);
}

}  // namespace

bool TMainForm::OwnsImage(const ImageControl& image) const {
    return image.objectName().startsWith(QLatin1Char(Game().mySide));
}

void TMainForm::DropPickUp() {
    pieceSelected_ = false;
    Marks->SetHints({});
    Image1->setCursor(Qt::ArrowCursor);
    SelectRImage->hide();
    SelectGImage->hide();
}

void TMainForm::Image1MouseMove(int x, int y) {
    lastBoardPoint_ = QPoint(x, y);
}

void TMainForm::r_1Click(ImageControl* image) {
    if (!MyTurn()) {
        // Not nothing: the player hears why their piece does not come up.
        if (OwnsImage(*image)) table_->TryOutOfTurn();
        return;
    }
    if (OwnsImage(*image)) {
        if (pieceSelected_) {
            DropPickUp();
            return;
        }
        pieceSelected_ = true;
        selectedPiece_ = image;
        Image1->setCursor(Qt::PointingHandCursor);
        ImageControl* marker = Game().mySide == kRedSide ? SelectRImage : SelectGImage;
        marker->MoveTo(image->Left() - 2, image->Top() - 3);
        marker->show();
        ShowHints(SquareOf(*image));
        return;
    }
    lastBoardPoint_ = QPoint(image->Left(), image->Top());
    Image1Click();
    DropPickUp();
}

void TMainForm::Image1Click() {
    if (!pieceSelected_ || !MyTurn()) {
        DropPickUp();
        return;
    }
    const Square from = SquareOf(*selectedPiece_);
    const Square to = PointToSquare(lastBoardPoint_.x(), lastBoardPoint_.y());
    // Refused or played, the pick-up ends here, after the move's line has gone.
    table_->PlayMove({from, to});
    DropPickUp();
}

void TMainForm::MovePieceImages(Move move) {
    // Captures first: once the mover stands on the square it would look captured.
    for (ImageControl* image : PieceImages) {
        if (!StandsOn(*image, move.to.col, move.to.row)) continue;
        image->MoveTo(kParkedPos, kParkedPos);
        image->hide();
    }
    for (ImageControl* image : PieceImages) {
        if (StandsOn(*image, move.from.col, move.from.row))
            image->MoveTo(SquareLeft(move.to.col), SquareTop(move.to.row));
    }
}

}  // namespace tolvan
