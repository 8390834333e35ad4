#include <gtest/gtest.h>

#include <QImage>

#include "shell/PictureName.h"

namespace {

// Pieces are placed by square, not by picture, so the drawn lines must run through the square
// centres: file c at x = 40c - 21, rank r at y = 40r - 19 in the picture's own pixels.
constexpr int LineX(int column) {
    return 40 * column - 21;
}
constexpr int LineY(int row) {
    return 40 * row - 19;
}

struct Spot {
    const char* what;
    int x;
    int y;
    bool dark;
};

const Spot kSpots[] = {
    {"top-left corner of the grid", LineX(1), LineY(1), true},
    {"bottom-right corner of the grid", LineX(9), LineY(10), true},
    {"centre file on the far bank", LineX(5), LineY(5), true},
    {"centre file on the near bank", LineX(5), LineY(6), true},
    {"left edge file across the river", LineX(1), (LineY(5) + LineY(6)) / 2, true},
    {"palace centre", LineX(5), LineY(9), true},
    {"inner file broken at the river", LineX(5), (LineY(5) + LineY(6)) / 2, false},
    {"middle of square (1,1)", LineX(1) + 20, LineY(1) + 20, false},
    {"middle of square (8,9)", LineX(8) + 20, LineY(9) + 20, false},
    {"middle of square (2,7)", LineX(2) + 20, LineY(7) + 20, false},
    {"middle of square (6,3)", LineX(6) + 20, LineY(3) + 20, false},
};

void PrintTo(const Spot& spot, std::ostream* out) {
    *out << spot.what;
}

class BoardPicture : public ::testing::TestWithParam<Spot> {
  protected:
    static void SetUpTestSuite() { board_ = new QImage(QStringLiteral(":/board.ppm")); }
    static void TearDownTestSuite() { delete board_; }
    static QImage* board_;
};

QImage* BoardPicture::board_ = nullptr;

TEST_P(BoardPicture, HasLinesOnlyWhereTheGridRuns) {
    ASSERT_FALSE(board_->isNull());
    const Spot& spot = GetParam();
    int grey = qGray(board_->pixel(spot.x, spot.y));
    if (spot.dark)
        EXPECT_LT(grey, 110) << spot.what;
    else
        EXPECT_GT(grey, 150) << spot.what;
}

INSTANTIATE_TEST_SUITE_P(Spots, BoardPicture, ::testing::ValuesIn(kSpots));

// At every scale a grid line is one logical pixel: exactly `scale` dark device pixels with
// light wood right beside them, not a blurred 1x line blown up.
class BoardLineSharpness : public ::testing::TestWithParam<int> {};

TEST_P(BoardLineSharpness, LinesAreScaleDevicePixelsWideWithSharpEdges) {
    const int scale = GetParam();
    const QImage board(tolvan::PictureVariant(QStringLiteral(":/board.ppm"), scale));
    ASSERT_FALSE(board.isNull());
    auto grey = [&](int x, int y) { return qGray(board.pixel(x, y)); };
    // A file across the middle of a square, and a rank likewise.
    const int fileX = LineX(3) * scale, fileY = (LineY(1) + 20) * scale;
    const int rankX = (LineX(7) + 20) * scale, rankY = LineY(2) * scale;
    for (int i = 0; i < scale; ++i) {
        EXPECT_LT(grey(fileX + i, fileY), 110) << "file, device column " << i;
        EXPECT_LT(grey(rankX, rankY + i), 110) << "rank, device row " << i;
    }
    EXPECT_GT(grey(fileX - 1, fileY), 150);
    EXPECT_GT(grey(fileX + scale, fileY), 150);
    EXPECT_GT(grey(rankX, rankY - 1), 150);
    EXPECT_GT(grey(rankX, rankY + scale), 150);
}

INSTANTIATE_TEST_SUITE_P(Scales, BoardLineSharpness, ::testing::Values(1, 2, 3));

}  // namespace
