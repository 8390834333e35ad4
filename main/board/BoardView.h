// The board: its frame and picture, the 32 piece images, the frames around
// a picked-up piece, the marks drawn over it and a game's result banner.
// The local player's clicks become a chosen move; the piece images follow
// every move the match makes, of either side. Its controls lie on the
// window's client area, where they always were; the object owns them.
#pragma once

#include <QObject>
#include <QPoint>
#include <array>
#include <functional>

#include "match/MatchView.h"
#include "rules/Board.h"
#include "rules/Move.h"
#include "rules/Setup.h"

class QFrame;
class QWidget;

namespace tolvan {

class BoardMarks;
class ClickableLabel;
class ImageControl;
class Table;

class BoardView : public QObject, public MatchBoard {
    Q_OBJECT
  public:
    // `hintsOn` says whether 走法提示 is on when a piece is picked up.
    BoardView(const Table& table, QWidget* client, std::function<bool()> hintsOn);

    // Clicks on a piece and on the board picture, and the pointer over it.
    void r_1Click(ImageControl* image);
    void Image1Click();
    void Image1MouseMove(int x, int y);
    bool PieceSelected() const { return pieceSelected_; }
    QPoint LastBoardPoint() const { return lastBoardPoint_; }
    // The picked-up piece goes back down, with its frame and hints.
    void DropPickUp();

    void LayOutPieces(SetupSide side, int handicap) override;
    void LayOutPosition(const Position& position) override;
    void MovePieceImages(Move move) override;
    // Either general attacked in the game's position is ringed.
    void ShowCheck();
    void ShowResultBanner(const QString& text);

    QFrame* Panel1 = nullptr;              // the board's frame, holding the pieces
    ImageControl* Image1 = nullptr;        // the board picture; a click there ends a move
    ImageControl* SelectRImage = nullptr;  // the frame around a picked-up red piece
    ImageControl* SelectGImage = nullptr;  // the frame around a picked-up green piece
    std::array<ImageControl*, 32> PieceImages{};
    BoardMarks* Marks = nullptr;
    ClickableLabel* ResultBanner = nullptr;  // a game's result over the board; a click hides it

  signals:
    // The player moved a piece of theirs; refused or played, the pick-up
    // ends after this returns.
    void moveChosen(Move move);
    // The player clicked a piece of theirs while the peer is to move.
    void pickedOutOfTurn();

  private:
    void BuildPieceImages();
    void BuildResultBanner();
    Position Game() const;
    bool MyTurn() const;
    bool OwnsImage(const ImageControl& image) const;
    void PickUp(ImageControl* image);
    void ShowHints(Square from);

    const Table& table_;
    std::function<bool()> hintsOn_;
    bool pieceSelected_ = false;
    ImageControl* selectedPiece_ = nullptr;
    QPoint lastBoardPoint_;
};

}  // namespace tolvan
