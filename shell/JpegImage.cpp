#include "shell/JpegImage.h"

#include <csetjmp>

// clang-format off
// jpeglib.h needs size_t and FILE declared first.
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>
// clang-format on

namespace tolvan {
namespace {

// libjpeg reports a failure by calling error_exit, which must not return;
// we jump back to the stage that was running instead of exiting.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf stage;
};

[[noreturn]] void JumpBack(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->stage, 1);
}

// A warning means damaged data (a truncated file is only a warning to
// libjpeg and would come out grey): treat it like an error. Trace messages
// (level >= 0) are ignored.
void OnMessage(j_common_ptr info, int level) {
    if (level < 0) JumpBack(info);
}

void Quiet(j_common_ptr) {}

struct Decoder {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
};

// Each stage keeps only plain data alive across its setjmp, so the jump
// back never skips a destructor.
bool ReadHeader(Decoder& decoder, const QByteArray& bytes) {
    if (setjmp(decoder.errors.stage)) return false;
    jpeg_create_decompress(&decoder.info);
    jpeg_mem_src(&decoder.info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&decoder.info, TRUE);
    decoder.info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&decoder.info);
    return decoder.info.output_components == 3;
}

bool ReadPixels(Decoder& decoder, QImage& image) {
    if (setjmp(decoder.errors.stage)) return false;
    while (decoder.info.output_scanline < decoder.info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(decoder.info.output_scanline));
        jpeg_read_scanlines(&decoder.info, &row, 1);
    }
    jpeg_finish_decompress(&decoder.info);
    return true;
}

}  // namespace

QImage DecodeJpeg(const QByteArray& bytes) {
    if (bytes.isEmpty()) return {};
    Decoder decoder;
    decoder.info.err = jpeg_std_error(&decoder.errors.base);
    decoder.errors.base.error_exit = JumpBack;
    decoder.errors.base.emit_message = OnMessage;
    decoder.errors.base.output_message = Quiet;
    QImage image;
    if (ReadHeader(decoder, bytes)) {
        image = QImage(static_cast<int>(decoder.info.output_width),
                       static_cast<int>(decoder.info.output_height), QImage::Format_RGB888);
        // A header can promise more pixels than memory holds.
        if (image.isNull() || !ReadPixels(decoder, image)) image = QImage();
    }
    // Safe even when creation failed: it frees only what was allocated.
    jpeg_destroy_decompress(&decoder.info);
    return image;
}

}  // namespace tolvan
