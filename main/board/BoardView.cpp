/*
 * Builds the board's widgets on the client area and turns the local player's clicks into moves. On
 * the player's turn, clicking one of their own pieces picks it up, shows their side's frame and,
 * with hints on, its legal targets. A click on the board picture or on a foreign piece then emits
 * moveChosen from the piece's square to the clicked square and drops the pick-up. The match moves
 * the piece images through LayOutPieces, LayOutPosition and MovePieceImages, and the game's
 * position is read from the Table each time it is needed. The side of an image is told by the
 * first letter of its object name.
 */
#include "main/board/BoardView.h"

#include <QFrame>

#include "main/BoardMarks.h"
#include "main/Controls.h"
#include "main/ImageControl.h"
#include "rules/Check.h"
#include "rules/Geometry.h"
#include "rules/LegalMoves.h"
#include "rules/Palace.h"
#include "table/Table.h"

namespace tolvan {
namespace {

// The piece code is a single Latin-1 character that picks the image resource.
QString PieceResource(PieceCode code) {
    return QStringLiteral(":/pieces/piece_%1.png").arg(QChar::fromLatin1(code));
}

// The square comes from the image's pixel position, not from the game's position.
Square SquareOf(const ImageControl& image) {
    return PointToSquare(image.Left(), image.Top());
}

bool StandsOn(const ImageControl& image, int col, int row) {
    return image.Left() == SquareLeft(col) && image.Top() == SquareTop(row);
}

void Park(ImageControl* image) {
    image->MoveTo(kParkedPos, kParkedPos);
    image->hide();
}

}  // namespace

BoardView::BoardView(const Table& table, QWidget* client, std::function<bool()> hintsOn)
    : QObject(client), table_(table), hintsOn_(std::move(hintsOn)) {
    setObjectName(QStringLiteral("Board"));
    Panel1 = new QFrame(client);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(1);
    // The 374×414 frame holds the 370×410 picture, inset 2 pixels on each side.
    Panel1->setGeometry(0, 0, 374, 414);
    Image1 = MakeImage(Panel1, QStringLiteral("Image1"), QStringLiteral(":/board.ppm"),
                       QRect(2, 2, 370, 410));
    // With tracking on, the pointer's moves reach Image1MouseMove without a button held, so
    // lastBoardPoint_ is current when a click comes.
    Image1->setMouseTracking(true);
    BuildPieceImages();
    // Above the pieces, so the marks of a taken piece's point still show.
    Marks = new BoardMarks(Panel1);
    Marks->raise();
    BuildResultBanner();

    connect(Image1, &ImageControl::clicked, this, [this] { Image1Click(); });
    connect(Image1, &ImageControl::mouseMoved, this, &BoardView::Image1MouseMove);
    for (ImageControl* piece : PieceImages)
        connect(piece, &ImageControl::clicked, this, &BoardView::r_1Click);
}

void BoardView::BuildPieceImages() {
    for (std::size_t i = 0; i < kPieceImages.size(); ++i) {
        const PieceImageSpec& spec = kPieceImages[i];
        ImageControl* image =
            MakeImage(Panel1, QString::fromLatin1(spec.name), PieceResource(spec.code),
                      QRect(kParkedPos, kParkedPos, 34, 34));
        image->setCursor(Qt::PointingHandCursor);
        image->hide();
        PieceImages[i] = image;
    }
    // The markers frame a piece, so they lie above the pieces.
    SelectRImage =
        MakeImage(Panel1, QStringLiteral("SelectRImage"), QStringLiteral(":/select_r.png"),
                  QRect(kParkedPos, kParkedPos, 38, 40));
    SelectGImage =
        MakeImage(Panel1, QStringLiteral("SelectGImage"), QStringLiteral(":/select_g.png"),
                  QRect(kParkedPos, kParkedPos, 38, 40));
    for (ImageControl* marker : {SelectRImage, SelectGImage}) {
        // Clicks pass through a frame to the piece beneath it.
        marker->setAttribute(Qt::WA_TransparentForMouseEvents);
        marker->hide();
    }
}

void BoardView::BuildResultBanner() {
    ResultBanner = new ClickableLabel(Panel1);
    ResultBanner->setObjectName(QStringLiteral("ResultBanner"));
    ResultBanner->setTextFormat(Qt::PlainText);
    ResultBanner->setAlignment(Qt::AlignCenter);
    ResultBanner->setStyleSheet(QStringLiteral(
        "background: rgba(255, 250, 235, 225); color: #a01010; border: 2px solid #a01010;"
        "border-radius: 6px; font-size: 22px; font-weight: bold; padding: 8px;"));
    ResultBanner->hide();
    // A click on the banner hides it.
    connect(ResultBanner, &ClickableLabel::clicked, ResultBanner, &QWidget::hide);
}

// Each call returns a fresh copy of the match's position.
Position BoardView::Game() const {
    return table_.CurrentMatch().position();
}

bool BoardView::MyTurn() const {
    return table_.CurrentMatch().MyTurn();
}

bool BoardView::OwnsImage(const ImageControl& image) const {
    // Own pieces are the images whose object name starts with the side letter Game().mySide holds.
    return image.objectName().startsWith(QLatin1Char(Game().mySide));
}

void BoardView::DropPickUp() {
    pieceSelected_ = false;
    Marks->SetHints({});
    Image1->setCursor(Qt::ArrowCursor);
    SelectRImage->hide();
    SelectGImage->hide();
}

void BoardView::Image1MouseMove(int x, int y) {
    lastBoardPoint_ = QPoint(x, y);
}

// Out of turn, only a click on an own piece is reported. An own piece toggles the pick-up, so
// clicking a second own piece drops the first instead of switching to it. A foreign piece counts
// as a board click at that piece's point, which is a capture attempt.
void BoardView::r_1Click(ImageControl* image) {
    if (!MyTurn()) {
        // Not nothing: the player hears why their piece does not come up.
        if (OwnsImage(*image)) emit pickedOutOfTurn();
        return;
    }
    if (OwnsImage(*image)) {
        if (pieceSelected_)
            DropPickUp();
        else
            PickUp(image);
        return;
    }
    // The image's top-left point maps back through PointToSquare to the square the piece stands
    // on.
    lastBoardPoint_ = QPoint(image->Left(), image->Top());
    Image1Click();
    DropPickUp();
}

void BoardView::PickUp(ImageControl* image) {
    pieceSelected_ = true;
    selectedPiece_ = image;
    Image1->setCursor(Qt::PointingHandCursor);
    // The offsets centre the 38×40 frame on the 34×34 piece: (38-34)/2 = 2 and (40-34)/2 = 3.
    ImageControl* marker = Game().mySide == kRedSide ? SelectRImage : SelectGImage;
    marker->MoveTo(image->Left() - 2, image->Top() - 3);
    marker->show();
    ShowHints(SquareOf(*image));
}

void BoardView::ShowHints(Square from) {
    if (!hintsOn_()) return;
    std::vector<Square> targets;
    // Game() returns a copy, bound here to a mutable local for ForEachLegalMoveFrom.
    Position scratch = Game();
    ForEachLegalMoveFrom(scratch, from, [&](Move move) { targets.push_back(move.to); });
    Marks->SetHints(std::move(targets));
}

void BoardView::Image1Click() {
    // With nothing picked up, or out of turn, a board click only clears the pick-up.
    if (!pieceSelected_ || !MyTurn()) {
        DropPickUp();
        return;
    }
    const Square from = SquareOf(*selectedPiece_);
    // The target is the last point seen over the board picture, or the clicked foreign piece's
    // point that r_1Click stored.
    const Square to = PointToSquare(lastBoardPoint_.x(), lastBoardPoint_.y());
    // Refused or played, the pick-up ends here, after the move's line has gone.
    emit moveChosen({from, to});
    DropPickUp();
}

void BoardView::LayOutPieces(SetupSide setupSide, int handicap) {
    DropPickUp();
    if (setupSide == SetupSide::None) return;

    for (std::size_t i = 0; i < kPieceImages.size(); ++i) {
        const Square s = OpeningSquare(kPieceImages[i], setupSide);
        PieceImages[i]->MoveTo(SquareLeft(s.col), SquareTop(s.row));
        PieceImages[i]->show();
    }
    // Images on the squares a handicap removes are parked.
    const HandicapRemoval removal = HandicapSquares(setupSide, handicap);
    for (int i = 0; i < removal.count; ++i) {
        for (ImageControl* image : PieceImages) {
            if (StandsOn(*image, removal.squares[i].col, removal.squares[i].row)) Park(image);
        }
    }
}

// Each piece on the grid takes a free image of its code; the rest are parked.
void BoardView::LayOutPosition(const Position& position) {
    DropPickUp();
    // Marks images already taken, so two pieces of one code get different images.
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
    // Images that no piece claimed are parked.
    for (std::size_t i = 0; i < kPieceImages.size(); ++i)
        if (!used[i]) Park(PieceImages[i]);
}

void BoardView::MovePieceImages(Move move) {
    // Captures first: once the mover stands on the square it would look captured.
    for (ImageControl* image : PieceImages) {
        if (!StandsOn(*image, move.to.col, move.to.row)) continue;
        Park(image);
    }
    for (ImageControl* image : PieceImages) {
        // Whatever image stands on the from square is moved to the to square.
        if (StandsOn(*image, move.from.col, move.from.row))
            image->MoveTo(SquareLeft(move.to.col), SquareTop(move.to.row));
    }
}

void BoardView::ShowCheck() {
    const Position& position = Game();
    std::optional<Square> general;
    // The bottom palace's general is ringed when attacked; otherwise the top palace's general is
    // ringed if it is attacked.
    if (IsGeneralAttacked(position, AttackMode::Losing))
        general = FindGeneral(position.board, Palace::Bottom);
    else if (IsGeneralAttacked(position, AttackMode::Winning))
        general = FindGeneral(position.board, Palace::Top);
    // An empty optional clears the ring when neither general is attacked.
    Marks->SetCheck(general);
}

void BoardView::ShowResultBanner(const QString& text) {
    ResultBanner->setText(text);
    ResultBanner->adjustSize();
    // A text 150×30 in size widens to 200×30 and grows to 240×54, and is then centred at
    // ((374-240)/2, (414-54)/2) = (67, 180).
    const QSize size = ResultBanner->size().expandedTo(QSize(200, 0)) + QSize(40, 24);
    ResultBanner->resize(size);
    ResultBanner->move((Panel1->width() - size.width()) / 2,
                       (Panel1->height() - size.height()) / 2);
    ResultBanner->show();
    // Raised after showing, so the banner lies over the pieces and the marks.
    ResultBanner->raise();
}

}  // namespace tolvan
