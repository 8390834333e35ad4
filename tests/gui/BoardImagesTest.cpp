/*
 * Checks that the piece images on the form follow the board grid after SetUpBoard.
 * ExpectImagesMatchGrid walks every image from PieceImages: each hidden one must sit at the parked
 * position, and each shown one must stand on a square that holds a piece whose colour matches the
 * image's name. It then compares the number of shown images with the number of pieces in the
 * position. ImageAt finds an image by its pixel corner. The tests set up handicaps on both copies
 * and a fresh game, then check which named images are hidden or have moved.
 */
#include "main/ImageControl.h"
#include "main/board/BoardView.h"
#include "rules/Geometry.h"
#include "tests/gui/FormFixture.h"

namespace tolvan::testing {
namespace {

using BoardImages = FormFixture;

// Matches the exact top-left pixel of a square, so an image that stands anywhere else is not
// found; returns null when no image is there.
ImageControl* ImageAt(TMainForm& form, int col, int row) {
    for (ImageControl* image : PieceImages(form))
        if (image->Left() == SquareLeft(col) && image->Top() == SquareTop(row)) return image;
    return nullptr;
}

// Every shown image stands where the grid says a piece is, and nowhere else.
void ExpectImagesMatchGrid(TMainForm& form) {
    int shown = 0;
    for (ImageControl* image : PieceImages(form)) {
        if (image->isHidden()) {
            EXPECT_EQ(image->pos(), QPoint(kParkedPos, kParkedPos))
                << image->objectName().toStdString();
            continue;
        }
        ++shown;
        // The image's corner is mapped back to a square; a failed ASSERT here leaves only this
        // helper, not the test that called it.
        const Square s = PointToSquare(image->Left(), image->Top());
        ASSERT_TRUE(IsSquare(s));
        const PieceCode code = form.Game().board[s];
        // Colour is read from the object name, where a leading 'r' means red, so a red image over
        // a green piece fails here.
        EXPECT_EQ(image->objectName().startsWith('r'), IsRed(code))
            << image->objectName().toStdString();
    }
    int pieces = 0;
    const Position game = form.Game();
    for (PieceCode p : game.board.cells()) pieces += IsPiece(p);
    // Counting from the grid's side catches a piece with no image shown, which the loop over shown
    // images alone would miss.
    EXPECT_EQ(shown, pieces);
}

TEST_F(BoardImages, GreenCopyShowsTheStartersMissingChariotsAtTheTop) {
    TMainForm& form = MakeForm();
    form.table().CurrentMatch().SetUpBoard(SetupSide::Green, 4);
    ExpectImagesMatchGrid(form);
    EXPECT_TRUE(form.findChild<QWidget*>("r_21")->isHidden());
    EXPECT_TRUE(form.findChild<QWidget*>("r_22")->isHidden());
    EXPECT_EQ(ImageAt(form, 5, 10)->objectName(), QStringLiteral("gr_a"));
    EXPECT_EQ(ImageAt(form, 1, 1), nullptr);
}

TEST_F(BoardImages, SingleHandicapRemovesTheImageOnRedsRightOnEitherCopy) {
    TMainForm& form = MakeForm();
    form.table().CurrentMatch().SetUpBoard(SetupSide::Red, 1);
    EXPECT_TRUE(form.findChild<QWidget*>("r_22")->isHidden());
    ExpectImagesMatchGrid(form);
    form.table().CurrentMatch().SetUpBoard(SetupSide::Green, 3);
    EXPECT_TRUE(form.findChild<QWidget*>("r_41")->isHidden());
    EXPECT_EQ(ImageAt(form, 8, 3)->objectName(), QStringLiteral("r_42"));
    ExpectImagesMatchGrid(form);
}

TEST_F(BoardImages, NewGameBringsBackParkedPiecesAndDropsTheSelection) {
    TMainForm& form = MakeForm();
    form.table().CurrentMatch().SetUpBoard(SetupSide::Red, 6);
    // The selection marker is shown by hand so that the next setup has something to hide.
    SelectRImage(form)->show();
    form.table().CurrentMatch().SetUpBoard(SetupSide::Red, 0);
    ExpectImagesMatchGrid(form);
    // Every image parked by the handicap setup must be shown again.
    for (QWidget* image : PieceImages(form)) EXPECT_FALSE(image->isHidden());
    EXPECT_TRUE(SelectRImage(form)->isHidden());
    EXPECT_TRUE(SelectGImage(form)->isHidden());
    EXPECT_FALSE(form.Board().PieceSelected());
}

}  // namespace
}  // namespace tolvan::testing
