/*
 * Splits PGN text into tag and word tokens by walking it character by character, tracking the
 * line, whether the cursor is at a line start, and how many variations are open. Next skips
 * spaces, both ASCII and the ideographic space, and hands each construct to TakeToken, looping
 * past constructs that yield no token. Words are views into the scanned text. The first error or
 * the end of the text sets done_, and after that only End comes back.
 */
#include "record/PgnScanner.h"

namespace tolvan {
namespace {

constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";  // U+3000, between Chinese moves
constexpr std::string_view kWordEnds = "{}();[]";

PgnToken Failure(int line, MarkedText why) {
    PgnToken token;
    token.type = PgnTokenType::Error;
    token.line = line;
    token.why = why;
    return token;
}

bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

// A lone CR ends a line as well as LF and CR LF.
void PgnScanner::Step() {
    const char c = text_[at_++];
    // A CR followed by LF is not counted; the LF ends that line, so CR LF adds one line, not two.
    const bool newLine = c == '\n' || (c == '\r' && (AtEnd() || Peek() != '\n'));
    if (newLine) ++line_;
    atLineStart_ = newLine;
}

void PgnScanner::SkipSpace() {
    for (;;) {
        if (!AtEnd() && IsAsciiSpace(Peek())) {
            Step();
        } else if (text_.substr(at_).starts_with(kIdeographicSpace)) {
            // This is skipped by bytes rather than with Step, so it never changes the line count,
            // but it does end the line-start state.
            at_ += kIdeographicSpace.size();
            atLineStart_ = false;
        } else {
            return;
        }
    }
}

void PgnScanner::SkipToEndOfLine() {
    while (!AtEnd() && Peek() != '\n' && Peek() != '\r') Step();
}

// At '{': steps past the matching '}', or says it never comes.
bool PgnScanner::SkipComment(PgnToken& error) {
    // The error names the line where '{' opened, not the end of the text where the missing '}' is
    // found.
    const int opened = line_;
    Step();
    while (!AtEnd() && Peek() != '}') Step();
    if (AtEnd()) {
        error = Failure(opened, TOLVAN_TR("Record", "註解沒有結束（缺少「}」）。"));
        return false;
    }
    Step();
    return true;
}

// At '[': [Name "value"] on one line.
bool PgnScanner::ReadTag(PgnToken& token) {
    token.type = PgnTokenType::Tag;
    token.line = line_;
    const auto fail = [&] {
        token = Failure(token.line, TOLVAN_TR("Record", "標籤的寫法有誤，應為 [名稱 \"內容\"]。"));
        return false;
    };
    const auto skipBlanks = [&] {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t')) Step();
    };
    Step();
    skipBlanks();
    while (!AtEnd() && IsNameChar(Peek())) token.name += text_[at_++];
    skipBlanks();
    if (token.name.empty() || AtEnd() || Peek() != '"') return fail();
    Step();
    for (;;) {
        // A value cannot run past its line, so an unclosed quote makes the tag malformed.
        if (AtEnd() || Peek() == '\n' || Peek() == '\r') return fail();
        char c = text_[at_++];
        if (c == '"') break;
        // Only a backslash before a quote or another backslash escapes; any other backslash stays
        // in the value.
        if (c == '\\' && !AtEnd() && (Peek() == '"' || Peek() == '\\')) c = text_[at_++];
        token.value += c;
    }
    skipBlanks();
    if (AtEnd() || Peek() != ']') return fail();
    Step();
    return true;
}

std::string_view PgnScanner::ReadWord() {
    const std::size_t start = at_;
    while (!AtEnd() && !IsAsciiSpace(Peek()) && kWordEnds.find(Peek()) == std::string_view::npos &&
           !text_.substr(at_).starts_with(kIdeographicSpace)) {
        ++at_;
    }
    atLineStart_ = false;
    return text_.substr(start, at_ - start);
}

PgnToken PgnScanner::Next() {
    while (!done_) {
        SkipSpace();
        if (AtEnd()) {
            done_ = true;
            // An unclosed variation is reported at the line of its outermost '('.
            if (depth_ > 0)
                return Failure(depthLine_, TOLVAN_TR("Record", "變著沒有結束（缺少「)」）。"));
            break;
        }
        PgnToken token;
        if (!TakeToken(token)) {
            done_ = true;
            return token;
        }
        // Comments, variations and skipped words leave the token at End, so the loop goes on to
        // the next construct.
        if (token.type != PgnTokenType::End) return token;
    }
    return {};
}

// One construct at the current character: a tag or word comes back in
// `token`; what is stepped over leaves it at End; a fault returns false.
bool PgnScanner::TakeToken(PgnToken& token) {
    token.line = line_;
    switch (Peek()) {
        case '{':
            return SkipComment(token);
        case ';':
            SkipToEndOfLine();
            return true;
        case '(':
            // Only the outermost '(' is remembered, for the unclosed-variation error.
            if (depth_++ == 0) depthLine_ = line_;
            Step();
            return true;
        case ')':
            if (depth_ == 0) {
                token = Failure(line_, TOLVAN_TR("Record", "多出一個「)」，前面沒有對應的「(」。"));
                return false;
            }
            --depth_;
            Step();
            return true;
        case '}':
            token = Failure(line_, TOLVAN_TR("Record", "多出一個「}」，前面沒有對應的「{」。"));
            return false;
        case ']':
            token = Failure(line_, TOLVAN_TR("Record", "多出一個「]」，前面沒有對應的「[」。"));
            return false;
        case '[':
            if (!ReadTag(token)) return false;
            // A tag inside a variation is not acted on.
            if (depth_ > 0) token = {};
            return true;
        default:
            break;
    }
    // '%' starts an escape line only when it directly follows a line end or begins the text; a
    // space before it makes it part of a word instead.
    if (Peek() == '%' && atLineStart_) {
        SkipToEndOfLine();
        return true;
    }
    const std::string_view word = ReadWord();
    // NAGs ($n) and everything inside a variation are not acted on.
    if (depth_ == 0 && !word.starts_with('$')) {
        token.type = PgnTokenType::Word;
        token.word = word;
    }
    return true;
}

}  // namespace tolvan
