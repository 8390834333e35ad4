// The local player's clicks become moves; MovePiece executes a move of
// either side on the grid and on the piece images.
#include <QProgressBar>
#include <QTimer>

#include "main/ImageControl.h"
#include "main/MainForm.h"
#include "net/MessageFormat.h"
#include "net/Protocol.h"
#include "rules/Check.h"
#include "rules/Geometry.h"
#include "rules/Legality.h"
#include "rules/Notation.h"

namespace tolvan {
namespace {

Square SquareOf(const ImageControl& image) {
    return PointToSquare(image.Left(), image.Top());
}

bool StandsOn(const ImageControl& image, int col, int row) {
    return image.Left() == SquareLeft(col) && image.Top() == SquareTop(row);
}

bool IsGeneralImage(const ImageControl& image) {
    return image.objectName() == QLatin1String("gr_a") ||
           image.objectName() == QLatin1String("r_1");
}

}  // namespace

bool TMainForm::OwnsImage(const ImageControl& image) const {
    return image.objectName().startsWith(QLatin1Char(game_.mySide));
}

void TMainForm::DropPickUp() {
    pieceSelected_ = false;
    Image1->setCursor(Qt::ArrowCursor);
    SelectRImage->hide();
    SelectGImage->hide();
}

// A pick-up never outlives the turn.
void TMainForm::SetMyTurn(bool on) {
    myTurn_ = on;
    if (!on) DropPickUp();
}

void TMainForm::Image1MouseMove(int x, int y) {
    lastBoardPoint_ = QPoint(x, y);
}

void TMainForm::r_1Click(ImageControl* image) {
    if (!myTurn_) return;
    if (OwnsImage(*image)) {
        if (pieceSelected_) {
            DropPickUp();
            return;
        }
        pieceSelected_ = true;
        selectedPiece_ = image;
        Image1->setCursor(Qt::PointingHandCursor);
        ImageControl* marker = game_.mySide == kRedSide ? SelectRImage : SelectGImage;
        marker->MoveTo(image->Left() - 2, image->Top() - 3);
        marker->show();
        return;
    }
    lastBoardPoint_ = QPoint(image->Left(), image->Top());
    Image1Click();
    DropPickUp();
}

void TMainForm::Image1Click() {
    if (!pieceSelected_ || !myTurn_) {
        DropPickUp();
        return;
    }
    const Square from = SquareOf(*selectedPiece_);
    const Square to = PointToSquare(lastBoardPoint_.x(), lastBoardPoint_.y());
    // The strips right of column 9 and below row 10 are no squares.
    const bool accepted = IsSquare(to) &&
                          IsLegalMove(game_, from.col, from.row, to.col, to.row, true) &&
                          !ExposesOwnGeneral(game_, from.col, from.row, to.col, to.row);
    if (!accepted) {
        ReportStatus(QStringLiteral("走錯了"));
        DropPickUp();
        return;
    }
    myTurn_ = false;  // the pick-up is dropped after the line has gone
    FlipTurnBulbs();
    if (Timer1->isActive()) StopMoveClock();
    std::string text = MoveNotation(game_, from.col, from.row, to.col, to.row);
    MovePiece(from.col, from.row, to.col, to.row);
    if (IsGeneralAttacked(game_, AttackMode::Winning)) {
        text += kCheckEnding;
        if (IsCheckmate(game_)) {
            text += kMateEnding;
            PlayCue(QStringLiteral("win"));
            ShowGameOver(true);
        }
    }
    OwnRemark(QString::fromStdString(text));
    SendLine(QString::fromStdString(
        FormatMove(from.col, from.row, to.col, to.row, NumeralsToDigits(text))));
    DropPickUp();
}

void TMainForm::MovePiece(int fromCol, int fromRow, int toCol, int toRow) {
    // Captures first: once the mover stands on the square it would look captured.
    for (ImageControl* image : PieceImages) {
        if (!StandsOn(*image, toCol, toRow)) continue;
        image->MoveTo(kParkedPos, kParkedPos);
        image->hide();
        if (IsGeneralImage(*image) && !OwnsImage(*image)) {
            ReportStatus(QStringLiteral("恭喜, 你贏了!"));
            PlayCue(QStringLiteral("win"));
            SendLine(QString::fromLatin1(command::kWin.data(), command::kWin.size()));
            ShowGameOver(true);
        }
    }
    for (ImageControl* image : PieceImages) {
        if (StandsOn(*image, fromCol, fromRow)) image->MoveTo(SquareLeft(toCol), SquareTop(toRow));
    }
    game_.board(toCol, toRow) = game_.board(fromCol, fromRow);
    game_.board(fromCol, fromRow) = kEmpty;
    PlayCue(QStringLiteral("putpiece"));
}

}  // namespace tolvan
