/*
 * Checks every picture resource at scales 1, 2 and 3: the name PictureVariant gives for that scale
 * must load at the listed logical size times the scale, with a matching device pixel ratio, and
 * its alpha must fit its Backing. kPictures pairs each path with its size and backing, the fixture
 * combines each entry with each scale, and the naming lambda turns each pair into a readable test
 * name. Alpha checks first convert to ARGB32, so that qAlpha reads an alpha channel even from the
 * opaque PPM pictures.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <vector>

#include "shell/PictureName.h"

namespace {

// Opaque allows no pixel with alpha below 255; TransparentCorners needs all four corner pixels
// fully clear; TransparentCentre needs a fully clear middle and corners less than half opaque.
enum class Backing { Opaque, TransparentCorners, TransparentCentre };

struct Picture {
    const char* path;
    int width;
    int height;
    Backing backing;
};

const Picture kPictures[] = {
    {":/board.ppm", 370, 410, Backing::Opaque},
    {":/landscape.ppm", 198, 412, Backing::Opaque},
    {":/pieces/piece_1.png", 34, 34, Backing::TransparentCorners},
    {":/pieces/piece_2.png", 34, 34, Backing::TransparentCorners},
    {":/pieces/piece_3.png", 34, 34, Backing::TransparentCorners},
    {":/pieces/piece_4.png", 34, 34, Backing::TransparentCorners},
    {":/pieces/piece_5.png", 34, 34, Backing::TransparentCorners},
    {":/pieces/piece_6.png", 34, 34, Backing::TransparentCorners},
    {":/pieces/piece_7.png", 34, 34, Backing::TransparentCorners},
    {":/pieces/piece_a.png", 34, 34, Backing::TransparentCorners},
    {":/pieces/piece_b.png", 34, 34, Backing::TransparentCorners},
    {":/pieces/piece_c.png", 34, 34, Backing::TransparentCorners},
    {":/pieces/piece_d.png", 34, 34, Backing::TransparentCorners},
    {":/pieces/piece_e.png", 34, 34, Backing::TransparentCorners},
    {":/pieces/piece_f.png", 34, 34, Backing::TransparentCorners},
    {":/pieces/piece_g.png", 34, 34, Backing::TransparentCorners},
    {":/bubble_opponent.png", 134, 68, Backing::TransparentCorners},
    {":/bubble_mine.png", 135, 65, Backing::TransparentCorners},
    {":/bulb_red.png", 16, 16, Backing::TransparentCorners},
    {":/bulb_green.png", 16, 16, Backing::TransparentCorners},
    {":/bulb_gray.png", 16, 16, Backing::TransparentCorners},
    {":/clock.png", 16, 16, Backing::TransparentCorners},
    {":/notepad.png", 16, 15, Backing::TransparentCorners},
    {":/select_r.png", 38, 40, Backing::TransparentCentre},
    {":/select_g.png", 38, 40, Backing::TransparentCentre},
    {":/icon.png", 64, 64, Backing::TransparentCorners},
};

// The four extreme pixels; for a 34 by 34 piece at scale 1 these are (0,0), (33,0), (0,33) and
// (33,33).
std::vector<QPoint> Corners(const QImage& image) {
    return {{0, 0},
            {image.width() - 1, 0},
            {0, image.height() - 1},
            {image.width() - 1, image.height() - 1}};
}

void PrintTo(const Picture& picture, std::ostream* out) {
    *out << picture.path;
}

// Counts any pixel whose alpha is not exactly 255, so one faint edge pixel is enough to fail an
// opaque picture.
int TranslucentPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) != 255;
    return count;
}

QString Variant(const Picture& picture, int scale) {
    return tolvan::PictureVariant(QString::fromLatin1(picture.path), scale);
}

class PictureResource : public ::testing::TestWithParam<std::tuple<Picture, int>> {
  protected:
    const Picture& picture() const { return std::get<0>(GetParam()); }
    int scale() const { return std::get<1>(GetParam()); }
    // Loads a fresh image on each call; each test calls it once.
    QImage Load() const { return QImage(Variant(picture(), scale())); }
};

// Qt reads the scale from the name, so the picture keeps its logical size on any screen.
TEST_P(PictureResource, LoadsAtItsExactSize) {
    const QImage image = Load();
    ASSERT_FALSE(image.isNull()) << Variant(picture(), scale()).toStdString();
    // Logical size times scale: a piece at scale 2 must come out 68 by 68 device pixels.
    EXPECT_EQ(image.width(), picture().width * scale());
    EXPECT_EQ(image.height(), picture().height * scale());
    EXPECT_EQ(image.devicePixelRatio(), scale());
}

// A picture laid over another must let it show through where it has nothing to draw; a
// background picture must hide whatever lies under it.
TEST_P(PictureResource, IsTransparentOrOpaqueWhereItMustBe) {
    QImage image = Load().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(image.isNull());
    switch (picture().backing) {
        case Backing::Opaque:
            EXPECT_EQ(TranslucentPixels(image), 0);
            break;
        case Backing::TransparentCorners:
            for (QPoint p : Corners(image))
                EXPECT_EQ(qAlpha(image.pixel(p)), 0) << p.x() << "," << p.y();
            break;
        case Backing::TransparentCentre:
            // Integer halves pick the middle pixel; for the 38 by 40 selection frame that is
            // (19,20).
            EXPECT_EQ(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 0);
            for (QPoint p : Corners(image))
                EXPECT_LT(qAlpha(image.pixel(p)), 128) << p.x() << "," << p.y();
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllPictures, PictureResource,
    ::testing::Combine(::testing::ValuesIn(kPictures), ::testing::Values(1, 2, 3)),
    [](const auto& info) {
        // mid(2) drops the ":/" prefix, so ":/pieces/piece_1.png" at scale 2 becomes
        // "pieces_piece_1_2x" once slashes turn into underscores and everything from the first dot
        // is cut.
        QString name = QString::fromLatin1(std::get<0>(info.param).path).mid(2);
        name = name.replace('/', '_').section('.', 0, 0);
        return QStringLiteral("%1_%2x").arg(name).arg(std::get<1>(info.param)).toStdString();
    });

}  // namespace
