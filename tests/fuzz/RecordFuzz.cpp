// Reads any bytes as a record, as a file or the clipboard gives them (UTF-8,
// Big5 or GBK; moves in ICCS, WXF or Chinese; XBoard's PGN), and writes what
// reads in every format. Each writing must read back to the same start, moves
// and result; and in the program's own formats writing is settled after one
// round: what a written record reads as is written with the same bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "record/RecordReader.h"
#include "record/RecordWriter.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using namespace tolvan;
using tolvan::fuzz::Require;

constexpr RecordFormat kFormats[] = {RecordFormat::Iccs, RecordFormat::Wxf, RecordFormat::Chinese,
                                     RecordFormat::XboardPgn};

void CheckWritten(const GameRecord& record, RecordFormat format) {
    const std::string written = RecordBytes(record, format);
    const std::optional<GameRecord> again = ReadRecord(written);
    Require(again.has_value(), "a written record reads");
    Require(again->start == record.start, "the start comes back");
    Require(again->moves == record.moves, "the moves come back");
    Require(again->result == record.result, "the result comes back");
    // XBoard's roster names red White, which the reader keeps as a tag of that name.
    if (format != RecordFormat::XboardPgn) {
        Require(RecordBytes(*again, format) == written, "a record read back is written the same");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<GameRecord> record = ReadRecord(bytes);
    if (!record) return 0;
    for (const RecordFormat format : kFormats) CheckWritten(*record, format);
    return 0;
}
