// Both directions go through glibc iconv with code page 950. iconv stops at
// the first byte sequence it cannot convert; we write the replacement, step
// over the offending input and carry on.
#include "text/Big5.h"

#include <iconv.h>

#include <cerrno>
#include <cstddef>
#include <optional>

#include "text/ByteStandIn.h"
#include "text/Utf8.h"

namespace tolvan {
namespace {

constexpr const char* kBig5Name = "CP950";

// One conversion descriptor per direction and thread, opened on first use.
class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much of `in` as it can into `out` (appending); returns the
    // errno iconv stopped with, or 0 when all input was consumed.
    int Run(std::string_view& in, std::string& out) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char buffer[256];
        for (;;) {
            char* src = const_cast<char*>(in.data());
            size_t srcLeft = in.size();
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            int err = r == static_cast<size_t>(-1) ? errno : 0;
            out.append(buffer, static_cast<size_t>(dst - buffer));
            in.remove_prefix(in.size() - srcLeft);
            if (err != E2BIG) return err;
        }
    }

  private:
    iconv_t cd_;
};

// Length of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2) return 2;
    return 1;
}

bool IsUtf8Continuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// How many input bytes make up the UTF-8 character iconv refused: a whole
// well-formed sequence, or a single byte of a malformed one.
size_t RefusedUtf8Length(std::string_view in) {
    size_t n = Utf8Length(static_cast<unsigned char>(in[0]));
    if (n > in.size()) return 1;
    for (size_t i = 1; i < n; ++i)
        if (!IsUtf8Continuation(static_cast<unsigned char>(in[i]))) return 1;
    return n;
}

bool IsBig5Lead(unsigned char b) {
    return b >= 0x81 && b <= 0xFE;
}
bool IsBig5Trail(unsigned char b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE);
}

// A well-formed but unmapped double-byte code is one bad character; any
// other refused byte is bad alone.
size_t RefusedBig5Length(std::string_view in) {
    if (in.size() >= 2 && IsBig5Lead(static_cast<unsigned char>(in[0])) &&
        IsBig5Trail(static_cast<unsigned char>(in[1])))
        return 2;
    return 1;
}

// Converts all of `in`, letting `refused` write something for (and step
// over) each piece of input the converter stops at.
template <class Refused>
std::string Convert(Converter& converter, std::string_view in, Refused&& refused) {
    std::string out;
    out.reserve(in.size() * 3 / 2);
    while (!in.empty()) {
        if (!converter.ok() || converter.Run(in, out) == 0) break;
        refused(in, out);
    }
    return out;
}

Converter& ToBig5() {
    thread_local Converter converter(kBig5Name, "UTF-8");
    return converter;
}

Converter& FromBig5() {
    thread_local Converter converter("UTF-8", kBig5Name);
    return converter;
}

}  // namespace

std::string Utf8ToBig5(std::string_view utf8) {
    return Convert(ToBig5(), utf8, [](std::string_view& in, std::string& out) {
        out.push_back('?');
        in.remove_prefix(RefusedUtf8Length(in));
    });
}

std::string Big5ToUtf8(std::string_view big5) {
    return Convert(FromBig5(), big5, [](std::string_view& in, std::string& out) {
        out.append(kReplacementUtf8);
        in.remove_prefix(RefusedBig5Length(in));
    });
}

std::string Big5ToUtf8KeepingBytes(std::string_view big5) {
    return Convert(FromBig5(), big5, [](std::string_view& in, std::string& out) {
        const std::size_t n = RefusedBig5Length(in);
        for (std::size_t i = 0; i < n; ++i) AppendStandIn(out, static_cast<unsigned char>(in[i]));
        in.remove_prefix(n);
    });
}

// Stand-ins are taken off before the converter sees them, so each goes out as
// its byte; iconv would refuse them anyway.
std::string Utf8ToBig5KeepingBytes(std::string_view utf8) {
    std::string out;
    while (!utf8.empty()) {
        std::size_t plain = 0;
        while (plain < utf8.size() && !StandInAt(utf8.substr(plain))) ++plain;
        out += Utf8ToBig5(utf8.substr(0, plain));
        utf8.remove_prefix(plain);
        if (const std::optional<unsigned char> byte = StandInAt(utf8)) {
            out.push_back(static_cast<char>(*byte));
            utf8.remove_prefix(kStandInLength);
        }
    }
    return out;
}

// Checked here rather than by iconv, whose UTF-8 takes the five- and six-byte
// forms and code points past U+10FFFF that no other program reads.
std::string CheckedUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        std::string_view rest = bytes;
        if (TakeCodePoint(rest) == kNotUtf8)
            out.append(kReplacementUtf8);  // one byte stepped over
        else
            out.append(bytes.substr(0, bytes.size() - rest.size()));
        bytes = rest;
    }
    // A stand-in from the peer would be saved as a raw byte; it is only text.
    return ShownText(out);
}

}  // namespace tolvan
