// The four ways a record is written.
#pragma once

#include <string_view>

namespace tolvan {

// Iccs: coordinates, H2-E2, with the standard notation as a comment.
// Wxf: C2.5, H8+7. Chinese: the standard notation, 炮二平五 馬8進7.
// XboardPgn: PGN as XBoard and other chess-variant programs read it: White and
// Black, a Variant tag, their FEN letters and coordinate moves, h2e2.
enum class RecordFormat { Iccs, Wxf, Chinese, XboardPgn };

// The value of the record's Format tag; XBoard's form writes none, and its name
// only labels it (in benchmarks and tools).
constexpr std::string_view FormatName(RecordFormat format) {
    switch (format) {
        case RecordFormat::Iccs:
            return "ICCS";
        case RecordFormat::Wxf:
            return "WXF";
        case RecordFormat::Chinese:
            return "Chinese";
        case RecordFormat::XboardPgn:
            return "XBoard";
    }
    return "ICCS";
}

}  // namespace tolvan
