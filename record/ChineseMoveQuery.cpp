/*
 * Turns four characters of Chinese move notation into a MoveQuery. ChineseMoveQuery decodes up to
 * five code points, and Classify maps each one to a unit: a piece, number, place word, action or
 * other. ReadPiece reads the first two units as the piece with its file or place, and the last two
 * must be an action and a number. CharacterCount counts code points with the same decoder.
 */
#include "record/ChineseMoveQuery.h"

#include <array>
#include <string>
#include <vector>

#include "text/Utf8.h"

namespace tolvan {
namespace {

enum class UnitType { Piece, Number, Place, Action, Other };

struct Unit {
    UnitType type = UnitType::Other;
    Kind kind = Kind::None;
    int number = 0;
    Place place = Place::Any;
    Heading heading = Heading::Across;
};

struct PieceChar {
    char32_t c;
    Kind kind;
};

constexpr std::array<PieceChar, 19> kPieceChars{{
    {U'帥', Kind::General},  {U'帅', Kind::General},  {U'將', Kind::General},
    {U'将', Kind::General},  {U'車', Kind::Chariot},  {U'车', Kind::Chariot},
    {U'俥', Kind::Chariot},  {U'馬', Kind::Horse},    {U'马', Kind::Horse},
    {U'傌', Kind::Horse},    {U'炮', Kind::Cannon},   {U'砲', Kind::Cannon},
    {U'包', Kind::Cannon},   {U'仕', Kind::Advisor},  {U'士', Kind::Advisor},
    {U'相', Kind::Elephant}, {U'象', Kind::Elephant}, {U'兵', Kind::Soldier},
    {U'卒', Kind::Soldier},
}};

// untranslated: the notation's numerals, read from records
constexpr std::u32string_view kChineseNumerals = U"一二三四五六七八九";

// ASCII digits, full-width digits and the Chinese numerals all give 1 to 9; for example, 七 sits at
// index 6 of kChineseNumerals and gives 7. Anything else gives 0, which Classify reads as not a
// number.
int NumberOf(char32_t c) {
    if (c >= U'1' && c <= U'9') return static_cast<int>(c - U'0');
    if (c >= U'１' && c <= U'９') return static_cast<int>(c - U'１') + 1;
    const auto at = kChineseNumerals.find(c);
    return at == std::u32string_view::npos ? 0 : static_cast<int>(at) + 1;
}

Unit Classify(char32_t c) {
    Unit u;
    // Piece characters are looked up first, so a character that is a piece is never taken as a
    // number or a place word.
    for (const PieceChar& p : kPieceChars) {
        if (p.c == c) {
            u.type = UnitType::Piece, u.kind = p.kind;
            return u;
        }
    }
    if (const int n = NumberOf(c); n > 0) {
        u.type = UnitType::Number, u.number = n;
    } else if (c == U'前') {
        u.type = UnitType::Place, u.place = Place::Front;
    } else if (c == U'中') {
        u.type = UnitType::Place, u.place = Place::Middle;
    } else if (c == U'後' || c == U'后') {
        u.type = UnitType::Place, u.place = Place::Rear;
    } else if (c == U'進' || c == U'进') {
        u.type = UnitType::Action, u.heading = Heading::Forward;
    } else if (c == U'退') {
        u.type = UnitType::Action, u.heading = Heading::Back;
    } else if (c == U'平') {
        u.type = UnitType::Action, u.heading = Heading::Across;
    }
    return u;
}

// 一兵, 二兵 ... counted from the front; 五 can only be the rearmost of five.
Place PlaceOfOrdinal(int n) {
    constexpr std::array<Place, 6> kOrdinals{Place::Any,   Place::Front,  Place::Second,
                                             Place::Third, Place::Fourth, Place::Rear};
    // For example, 二 gives Second and 五 gives Rear. Zero and numbers above five give Any, which
    // ReadPiece takes as not an ordinal.
    return n >= 1 && n <= 5 ? kOrdinals[static_cast<std::size_t>(n)] : Place::Any;
}

// What the first two characters say: the piece, its file, its place.
bool ReadPiece(const Unit& a, const Unit& b, MoveQuery& q) {
    using enum UnitType;
    // For example, 炮二 gives a cannon on file 2, 前七 gives the front soldier on file 7, and 二兵 gives
    // the second soldier. Any other pair, such as two numbers, is not a move.
    if (a.type == Piece && b.type == Number) {
        q.kind = a.kind, q.file = b.number;
    } else if (a.type == Place && b.type == Piece) {
        q.kind = b.kind, q.place = a.place;
    } else if (a.type == Piece && b.type == Place) {
        q.kind = a.kind, q.place = b.place;
    } else if (a.type == Place && b.type == Number) {
        q.kind = Kind::Soldier, q.place = a.place, q.file = b.number;
    } else if (a.type == Number && b.type == Piece && PlaceOfOrdinal(a.number) != Place::Any) {
        q.kind = b.kind, q.place = PlaceOfOrdinal(a.number);
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::optional<MoveQuery> ChineseMoveQuery(std::string_view text) {
    std::vector<Unit> units;
    while (!text.empty() && units.size() <= 4) units.push_back(Classify(TakeCodePoint(text)));
    if (units.size() != 4 || !text.empty()) return std::nullopt;
    MoveQuery q;
    if (!ReadPiece(units[0], units[1], q)) return std::nullopt;
    // For example, in 炮二平五 the third unit is the action 平 (Across) and the fourth is the number 5,
    // so the query is a cannon on file 2 moving across to 5.
    if (units[2].type != UnitType::Action || units[3].type != UnitType::Number) return std::nullopt;
    q.heading = units[2].heading;
    q.number = units[3].number;
    return q;
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    // Each TakeCodePoint consumes one character from the view, whatever its byte length.
    for (; !text.empty(); ++count) TakeCodePoint(text);
    return count;
}

}  // namespace tolvan
