/*
 * Turns record bytes into UTF-8 in a fixed order: strip a byte-order mark, refuse control bytes,
 * and accept valid UTF-8 as it is. Otherwise the bytes are converted with iconv from both CP950
 * and GBK, and the two results are compared by counting characters common in Chinese records. Each
 * error carries the 1-based line of the offending byte.
 */
#include "record/RecordDecoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <string_view>

#include "text/Utf8.h"

namespace tolvan {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Characters found in almost every Chinese record, in both scripts.
constexpr std::u32string_view kRecordCharacters =  // untranslated: looked for, never shown
    U"車车馬马炮砲兵卒帥帅將将仕士相象進进退平前後后中一二三四五六七八九紅红黑勝胜負负和";

bool Fail(RecordError* error, int line, MarkedText reason) {
    if (error) *error = {line, reason};
    return false;
}

// Control characters other than tab, line ends, vertical tab and form feed.
bool IsBinaryByte(unsigned char b) {
    return (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\v' && b != '\f') || b == 0x7F;
}

// The whole input through iconv, or nullopt at the first byte it cannot read.
std::optional<std::string> ConvertStrictly(std::string_view bytes, const char* from) {
    const iconv_t cd = iconv_open("UTF-8", from);
    // An encoding iconv cannot open makes that candidate drop out, the same as bytes it cannot
    // read.
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    char* src = const_cast<char*>(bytes.data());
    std::size_t srcLeft = bytes.size();
    bool ok = true;
    while (ok && srcLeft > 0) {
        char buffer[4096];
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        const std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        // E2BIG only means the 4096-byte buffer filled; its output is already appended, and the
        // loop goes on. Any other failure ends the conversion.
        ok = r != static_cast<std::size_t>(-1) || errno == E2BIG;
    }
    iconv_close(cd);
    if (!ok) return std::nullopt;
    return out;
}

int RecordCharacterCount(std::string_view utf8) {
    int count = 0;
    while (!utf8.empty()) {
        count += kRecordCharacters.find(TakeCodePoint(utf8)) != std::u32string_view::npos;
    }
    return count;
}

}  // namespace

int LineOfByte(std::string_view bytes, std::size_t at) {
    return 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + at, '\n'));
}

std::optional<std::string> DecodeRecordBytes(std::string_view bytes, RecordError* error) {
    const bool marked = bytes.starts_with(kByteOrderMark);
    if (marked) bytes.remove_prefix(kByteOrderMark.size());
    const auto binary = std::find_if(bytes.begin(), bytes.end(), [](char c) {
        return IsBinaryByte(static_cast<unsigned char>(c));
    });
    if (binary != bytes.end()) {
        Fail(error, LineOfByte(bytes, static_cast<std::size_t>(binary - bytes.begin())),
             TOLVAN_TR("Record", "檔案含有二進位資料，不是棋譜。"));
        return std::nullopt;
    }
    const std::size_t notUtf8 = FirstNonUtf8(bytes);
    // Plain ASCII is valid UTF-8, so it comes back here without trying the other encodings.
    if (notUtf8 == std::string_view::npos) return std::string(bytes);
    // A byte-order mark claims UTF-8, so invalid bytes after one are an error, not a cue to try
    // Big5 or GBK.
    if (marked) {
        Fail(error, LineOfByte(bytes, notUtf8),
             TOLVAN_TR("Record", "檔案標明是 UTF-8，卻含有不是 UTF-8 的位元組。"));
        return std::nullopt;
    }
    auto big5 = ConvertStrictly(bytes, "CP950");
    auto gbk = ConvertStrictly(bytes, "GBK");
    // Ties, both counts zero included, go to Big5. GBK wins only when Big5 fails or GBK finds
    // strictly more record characters.
    if (big5 && (!gbk || RecordCharacterCount(*big5) >= RecordCharacterCount(*gbk))) {
        return big5;
    }
    if (gbk) return gbk;
    Fail(error, LineOfByte(bytes, notUtf8),
         TOLVAN_TR("Record", "無法辨識檔案的文字編碼（不是 UTF-8、Big5 或 GBK）。"));
    return std::nullopt;
}

}  // namespace tolvan
