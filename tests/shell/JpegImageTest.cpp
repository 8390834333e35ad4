#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QPainter>

#include "shell/JpegImage.h"

namespace tolvan {
namespace {

QByteArray ReadResource(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A picture with smooth colour changes survives JPEG almost unchanged.
QImage Gradient(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 128));
    return image;
}

QByteArray AsJpeg(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    return bytes;
}

TEST(DecodeJpegTest, TheAboutPhotographIs300By183) {
    const QByteArray bytes = ReadResource(QStringLiteral(":/about.jpg"));
    ASSERT_FALSE(bytes.isEmpty()) << "the resource :/about.jpg is linked in";
    const QImage photo = DecodeJpeg(bytes);
    EXPECT_EQ(photo.size(), QSize(300, 183));
}

TEST(DecodeJpegTest, PixelsComeOutInRgbOrder) {
    const QImage original = Gradient(64, 40);
    const QImage decoded = DecodeJpeg(AsJpeg(original));
    ASSERT_EQ(decoded.size(), original.size());
    for (const QPoint p : {QPoint(2, 2), QPoint(60, 3), QPoint(5, 37), QPoint(40, 20)}) {
        const QRgb want = original.pixel(p), got = decoded.pixel(p);
        EXPECT_NEAR(qRed(got), qRed(want), 8) << p.x() << "," << p.y();
        EXPECT_NEAR(qGreen(got), qGreen(want), 8) << p.x() << "," << p.y();
        EXPECT_NEAR(qBlue(got), qBlue(want), 8) << p.x() << "," << p.y();
    }
}

TEST(DecodeJpegTest, AGreyscaleJpegComesOutAsRgb) {
    const QImage grey = Gradient(32, 16).convertToFormat(QImage::Format_Grayscale8);
    const QImage decoded = DecodeJpeg(AsJpeg(grey));
    ASSERT_EQ(decoded.size(), QSize(32, 16));
    const QRgb pixel = decoded.pixel(16, 8);
    EXPECT_EQ(qRed(pixel), qGreen(pixel));
    EXPECT_EQ(qGreen(pixel), qBlue(pixel));
}

struct DamagedCase {
    const char* name;
    QByteArray (*damage)(QByteArray);
};

class DamagedJpegTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedJpegTest, GivesANullImageWithoutEndingTheProgram) {
    const QByteArray sound = AsJpeg(Gradient(64, 40));
    EXPECT_TRUE(DecodeJpeg(GetParam().damage(sound)).isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedJpegTest,
    ::testing::Values(
        DamagedCase{"Empty", [](QByteArray) { return QByteArray(); }},
        DamagedCase{"NotAJpeg", [](QByteArray) { return QByteArray("GIF89a not a jpeg at all"); }},
        DamagedCase{"OnlyTheStartMarker", [](QByteArray) { return QByteArray("\xFF\xD8", 2); }},
        DamagedCase{"CutInHalf", [](QByteArray b) { return b.left(b.size() / 2); }},
        DamagedCase{"HeaderThenGarbage",
                    [](QByteArray b) {
                        // Keep the headers, overwrite the coded picture.
                        const qsizetype scan = b.indexOf(QByteArray("\xFF\xDA", 2));
                        for (qsizetype i = scan + 14; i < b.size() - 2; ++i) b[i] = char(0xFF);
                        return b;
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tolvan
