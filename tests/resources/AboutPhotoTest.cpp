/*
 * Checks that the bundled about picture decodes through libjpeg as a 300 by 183, three-component,
 * single-scan image. Decode gives the decompressor an error handler that longjmps back into Decode
 * instead of libjpeg's default, which exits the process; on that jump the decompressor is
 * destroyed and a result with ok false comes back. The test reads the resource through QFile and
 * asserts on each field of the result.
 */
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <QFile>
#include <csetjmp>
#include <cstdio>

namespace {

// manager must stay the first member: Escape casts info->err, which points at manager, back to the
// whole JpegFailure to reach escape.
struct JpegFailure {
    jpeg_error_mgr manager;
    std::jmp_buf escape;
};

void Escape(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegFailure*>(info->err)->escape, 1);
}

struct DecodedJpeg {
    bool ok = false;
    JDIMENSION width = 0;
    JDIMENSION height = 0;
    int components = 0;
    bool progressive = false;
};

// Decodes the whole picture with libjpeg, as the About box does.
DecodedJpeg Decode(const QByteArray& bytes) {
    DecodedJpeg result;
    jpeg_decompress_struct info{};
    JpegFailure failure{};
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = Escape;
    // Zero on the first pass; nonzero only when Escape jumps back after a libjpeg error.
    if (setjmp(failure.escape) != 0) {
        jpeg_destroy_decompress(&info);
        return DecodedJpeg{};
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
    jpeg_read_header(&info, TRUE);
    result.progressive = jpeg_has_multiple_scans(&info);
    jpeg_start_decompress(&info);
    // One reused row buffer: each scanline is decoded into it and dropped, since only the sizes
    // are kept.
    std::vector<unsigned char> row(info.output_width * info.output_components);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
    }
    result.width = info.output_width;
    result.height = info.output_height;
    result.components = info.output_components;
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    result.ok = true;
    return result;
}

TEST(AboutPhoto, DecodesWithLibjpegAsAFullColourBaselinePictureOfTheBoxSize) {
    QFile file(QStringLiteral(":/about.jpg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    DecodedJpeg photo = Decode(file.readAll());
    ASSERT_TRUE(photo.ok);
    EXPECT_EQ(photo.width, 300u);
    EXPECT_EQ(photo.height, 183u);
    EXPECT_EQ(photo.components, 3);
    EXPECT_FALSE(photo.progressive);
}

}  // namespace
