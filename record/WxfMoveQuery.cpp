/*
 * Parses a four-character WXF move into a MoveQuery for FindMove. ReadPiece reads the first two
 * characters into the piece's kind and then either its file or its place on that file.
 * WxfMoveQuery reads the third character as the heading and the fourth as a digit 1..9, the file
 * reached or the rows travelled. Any character it cannot read gives nullopt.
 */
#include "record/WxfMoveQuery.h"

namespace tolvan {
namespace {

std::optional<Kind> KindOfLetter(char letter) {
    switch (letter) {
        case 'K':
        case 'k':
            return Kind::General;
        case 'A':
        case 'a':
            return Kind::Advisor;
        case 'E':
        case 'e':
        case 'B':
        case 'b':
            return Kind::Elephant;
        case 'H':
        case 'h':
        case 'N':
        case 'n':
            return Kind::Horse;
        case 'R':
        case 'r':
            return Kind::Chariot;
        case 'C':
        case 'c':
            return Kind::Cannon;
        case 'P':
        case 'p':
            return Kind::Soldier;
        default:
            return std::nullopt;
    }
}

std::optional<int> DigitOf(char c) {
    if (c >= '1' && c <= '9') return c - '0';
    return std::nullopt;
}

std::optional<Heading> HeadingOf(char c) {
    if (c == '+') return Heading::Forward;
    if (c == '-') return Heading::Back;
    if (c == '.' || c == '=') return Heading::Across;
    return std::nullopt;
}

bool IsSign(char c) {
    return c == '+' || c == '-';
}

// What the first two characters say: the piece, its file, its place.
bool ReadPiece(char a, char b, MoveQuery& q) {
    if (const auto kind = KindOfLetter(a)) {
        q.kind = kind;
        if (const auto file = DigitOf(b)) {
            q.file = file;
        } else if (IsSign(b)) {
            q.place = b == '+' ? Place::Plus : Place::Minus;
        } else {
            return false;
        }
        return true;
    }
    // A first character that is not a piece letter can only begin a soldier written by its place,
    // as in ++, 3+ or 33.
    q.kind = Kind::Soldier;
    if (IsSign(a) && a == b) {  // ++ and -- for four or five on one file
        q.place = a == '+' ? Place::Front : Place::Rear;
        return true;
    }
    const auto file = DigitOf(a);
    if (!file) return false;
    q.file = file;
    if (IsSign(b)) {
        q.place = b == '+' ? Place::Front : Place::Rear;
    } else if (DigitOf(b) == file) {
        q.place = Place::Middle;
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::optional<MoveQuery> WxfMoveQuery(std::string_view text) {
    // Exactly four bytes, so a padded or longer text is refused before any character is read.
    if (text.size() != 4) return std::nullopt;
    MoveQuery q;
    if (!ReadPiece(text[0], text[1], q)) return std::nullopt;
    const auto heading = HeadingOf(text[2]);
    const auto number = DigitOf(text[3]);
    if (!heading || !number) return std::nullopt;
    q.heading = *heading;
    q.number = *number;
    return q;
}

}  // namespace tolvan
