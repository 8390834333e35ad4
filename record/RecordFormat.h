// The three ways a record writes its moves.
#pragma once

#include <string_view>

namespace tolvan {

// Iccs: coordinates, H2-E2, with the standard notation as a comment.
// Wxf: C2.5, H8+7. Chinese: the standard notation, 炮二平五 馬8進7.
enum class RecordFormat { Iccs, Wxf, Chinese };

// The value of the record's Format tag.
constexpr std::string_view FormatName(RecordFormat format) {
    switch (format) {
        case RecordFormat::Iccs:
            return "ICCS";
        case RecordFormat::Wxf:
            return "WXF";
        case RecordFormat::Chinese:
            return "Chinese";
    }
    return "ICCS";
}

}  // namespace tolvan
