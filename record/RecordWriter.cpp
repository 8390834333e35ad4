#include "record/RecordWriter.h"

#include <array>
#include <string_view>
#include <vector>

#include "record/MoveText.h"
#include "record/RecordFen.h"
#include "record/XboardFen.h"
#include "text/ControlBytes.h"
#include "text/Utf8.h"

namespace tolvan {
namespace {

constexpr std::string_view kGameName = "Chinese Chess";

// A tag stays on one line (no control byte, whoever gave the value); quotes
// and backslashes are escaped.
void AppendTag(std::string& text, std::string_view name, std::string_view value) {
    text.append("[").append(name).append(" \"");
    for (const char c : WithoutControlBytes(value)) {
        if (c == '"' || c == '\\') text += '\\';
        text += c;
    }
    text.append("\"]\n");
}

// The tags this form writes itself, so a record read from such a file does
// not get them twice.
bool IsXboardTag(std::string_view name) {
    return name == "White" || name == "Variant" || name == "SetUp";
}

// XBoard's roster names the side that moves first White: red. The Variant tag
// comes before the FEN, or XBoard reads the FEN as chess.
void AppendXboardTags(std::string& text, const GameRecord& record) {
    for (const RosterTag& t : kRosterTags) {
        const auto value = TagValue(record, t.name);
        AppendTag(text, t.name == "Red" ? "White" : t.name, value ? *value : t.unknown);
    }
    AppendTag(text, "Result", ResultText(record.result));
    AppendTag(text, "Variant", "xiangqi");
    if (record.start != OpeningPosition()) {
        AppendTag(text, "SetUp", "1");
        AppendTag(text, "FEN", XboardFen(record.start));
    }
    for (const Tag& tag : record.tags) {
        if (!IsRosterTag(tag.name) && !IsDerivedTag(tag.name) && !IsXboardTag(tag.name)) {
            AppendTag(text, tag.name, tag.value);
        }
    }
}

void AppendTags(std::string& text, const GameRecord& record, RecordFormat format) {
    if (format == RecordFormat::XboardPgn) {
        AppendXboardTags(text, record);
        return;
    }
    for (const RosterTag& t : kRosterTags) {
        const auto value = TagValue(record, t.name);
        AppendTag(text, t.name, value ? *value : t.unknown);
    }
    AppendTag(text, "Result", ResultText(record.result));
    AppendTag(text, "Game", kGameName);
    if (record.start != OpeningPosition()) AppendTag(text, "FEN", RecordFen(record.start));
    AppendTag(text, "Format", FormatName(format));
    for (const Tag& tag : record.tags) {
        if (!IsRosterTag(tag.name) && !IsDerivedTag(tag.name)) AppendTag(text, tag.name, tag.value);
    }
}

// Each move with its number (before red's move, or "1..." when black opens)
// and, in ICCS, its standard notation as a comment: pieces that stay on one line.
std::vector<std::string> MoveUnits(const GameRecord& record, RecordFormat format) {
    std::vector<std::string> units;
    GamePosition position = record.start;
    int number = 1;
    for (const RecordedMove& m : record.moves) {
        std::string unit;
        const bool red = position.toMove == kRedSide;
        if (red || units.empty()) unit = std::to_string(number) + (red ? ". " : "... ");
        unit += MoveText(position, m.move, format);
        // The move's standard notation was written when it was recorded.
        if (format == RecordFormat::Iccs) unit.append(" {").append(m.text).append("}");
        units.push_back(std::move(unit));
        if (!red) ++number;
        position = Played(position, m.move);
    }
    units.emplace_back(ResultText(record.result));
    return units;
}

void AppendWrapped(std::string& text, const std::vector<std::string>& units) {
    std::size_t width = 0;
    for (const std::string& unit : units) {
        const std::size_t unitWidth = DisplayWidth(unit);
        if (width > 0 && width + 1 + unitWidth > kRecordLineWidth) {
            text += '\n';
            width = 0;
        }
        if (width > 0) {
            text += ' ';
            ++width;
        }
        text += unit;
        width += unitWidth;
    }
    text += '\n';
}

}  // namespace

std::string RecordText(const GameRecord& record, RecordFormat format) {
    std::string text;
    AppendTags(text, record, format);
    text += '\n';
    AppendWrapped(text, MoveUnits(record, format));
    return text;
}

std::string RecordBytes(const GameRecord& record, RecordFormat format) {
    const std::string text = RecordText(record, format);
    std::string crlf;
    crlf.reserve(text.size() + text.size() / 32);
    for (const char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    return crlf;
}

}  // namespace tolvan
