#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "shell/Picture.h"

namespace tolvan {
namespace {

TEST(PictureVariantTest, PutsTheScaleBeforeTheExtension) {
    const struct {
        const char* resource;
        int scale;
        const char* variant;
    } cases[] = {
        {":/board.ppm", 1, ":/board.ppm"},
        {":/board.ppm", 2, ":/board@2x.png"},
        {":/clock.png", 2, ":/clock@2x.png"},
        {":/pieces/piece_1.png", 3, ":/pieces/piece_1@3x.png"},
        {":/about.jpg", 2, ":/about@2x.jpg"},
        {"/tmp/a.b/plain", 2, "/tmp/a.b/plain@2x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureVariant(QString::fromLatin1(c.resource), c.scale),
                  QString::fromLatin1(c.variant));
}

struct RatioCase {
    qreal asked;
    qreal given;  // the picture's device pixel ratio
};

class LoadPictureTest : public ::testing::TestWithParam<RatioCase> {};

// Whatever the screen, the picture keeps its logical size: only its pixels multiply.
TEST_P(LoadPictureTest, KeepsTheLogicalSizeAndMatchesTheScreen) {
    const QPixmap board = LoadPicture(QStringLiteral(":/board.ppm"), GetParam().asked);
    ASSERT_FALSE(board.isNull());
    EXPECT_DOUBLE_EQ(board.devicePixelRatio(), GetParam().given);
    EXPECT_EQ(board.deviceIndependentSize().toSize(), QSize(370, 410));
    EXPECT_EQ(board.size(), QSize(qRound(370 * GetParam().given), qRound(410 * GetParam().given)));
}

INSTANTIATE_TEST_SUITE_P(Ratios, LoadPictureTest,
                         ::testing::Values(RatioCase{1.0, 1.0}, RatioCase{2.0, 2.0},
                                           RatioCase{3.0, 3.0}, RatioCase{1.5, 1.5},
                                           RatioCase{4.0, 4.0}, RatioCase{0.5, 1.0}));

TEST(LoadPictureFallbackTest, APictureWithoutLargerVariantsIsShownAsItIs) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("only.png"));
    QImage image(20, 10, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(path));
    const QPixmap loaded = LoadPicture(path, 2.0);
    ASSERT_FALSE(loaded.isNull());
    EXPECT_DOUBLE_EQ(loaded.devicePixelRatio(), 1.0);
    EXPECT_EQ(loaded.size(), QSize(20, 10));
}

TEST(LoadPictureFallbackTest, AMissingPictureIsNull) {
    EXPECT_TRUE(LoadPicture(QStringLiteral(":/no-such-picture.png"), 2.0).isNull());
}

}  // namespace
}  // namespace tolvan
