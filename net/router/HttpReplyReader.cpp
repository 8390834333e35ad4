/*
 * Parses a response incrementally as a state machine. Feed gives bytes to TakeBody in the body
 * phases, or else to TakeLine, which gathers a line across calls and passes each whole one to
 * OnLine; OnLine dispatches by phase. The phase moves from StatusLine to Headers, then to Sized,
 * UntilClose or the ChunkSize, Sized, ChunkEnd loop. state_ leaves Reading once, through Stop, and
 * later Feed and Close calls return it unchanged. body_ never grows past maxBody_, which the cap
 * checks rely on when they subtract body_.size().
 */
#include "net/router/HttpReplyReader.h"

#include <algorithm>
#include <optional>

#include "net/router/HeaderLine.h"

namespace tolvan::router {

namespace {

// A chunk's size line: hex digits and perhaps an extension nobody needs.
constexpr std::size_t kMaxChunkLine = 256;
// More digits than any length within a cap could have.
constexpr std::size_t kMaxDigits = 15;

std::optional<std::uint64_t> Number(std::string_view text, int base) {
    // At most 15 digits: even in hex that stays below 2^60, so value * base + digit cannot
    // overflow 64 bits. No sign, blank or prefix is accepted.
    if (text.empty() || text.size() > kMaxDigits) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        const char low = Lower(c);
        int digit = -1;
        if (low >= '0' && low <= '9') digit = low - '0';
        // Base 10 rejects a to f: "1A" gives nothing in base 10 and 26 in base 16.
        if (base == 16 && low >= 'a' && low <= 'f') digit = low - 'a' + 10;
        if (digit < 0) return std::nullopt;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    }
    return value;
}

}  // namespace

HttpReplyReader::HttpReplyReader(std::size_t maxBody, std::size_t maxHead)
    : maxBody_(maxBody), maxHead_(maxHead) {}

HttpReplyReader::State HttpReplyReader::Feed(std::string_view bytes) {
    // The loop ends as soon as the state leaves Reading, so bytes past the end of a reply are
    // dropped.
    while (state_ == State::Reading && !bytes.empty()) {
        if (phase_ == Phase::Sized || phase_ == Phase::UntilClose) {
            bytes = TakeBody(bytes);
            continue;
        }
        bool complete = false;
        bytes = TakeLine(bytes, &complete);
        // An unfinished line has taken all the bytes into line_, so the loop ends; the rest
        // arrives with the next Feed.
        if (!complete) continue;
        OnLine(line_);
        line_.clear();
    }
    return state_;
}

HttpReplyReader::State HttpReplyReader::Close() {
    if (state_ != State::Reading) return state_;
    // A close during the head is Malformed; in any body phase it is Done, keeping what arrived
    // even when Content-Length promised more.
    const bool inHead = phase_ == Phase::StatusLine || phase_ == Phase::Headers;
    Stop(inHead ? State::Malformed : State::Done);
    return state_;
}

// Gathers one line (without its end) into line_; the bytes after it.
std::string_view HttpReplyReader::TakeLine(std::string_view bytes, bool* complete) {
    const std::size_t end = bytes.find('\n');
    // taken includes the '\n'; without one, every byte is taken.
    const std::size_t taken = end == std::string_view::npos ? bytes.size() : end + 1;
    const bool inHead = phase_ == Phase::StatusLine || phase_ == Phase::Headers;
    if (inHead) {
        // Head bytes count their line ends, e.g. "HTTP/1.1 200 OK\r\n" adds 17, and the sum runs
        // over all head lines.
        headSize_ += taken;
        if (headSize_ > maxHead_) {
            Stop(State::TooLong);
            return {};
        }
    } else if (line_.size() + taken > kMaxChunkLine) {
        Stop(State::Malformed);
        return {};
    }
    line_.append(bytes.substr(0, taken));
    *complete = end != std::string_view::npos;
    if (*complete) {
        // Drops '\n' and then an optional '\r', so CRLF and bare LF endings both work.
        line_.pop_back();
        if (!line_.empty() && line_.back() == '\r') line_.pop_back();
    }
    return bytes.substr(taken);
}

void HttpReplyReader::OnLine(std::string_view line) {
    switch (phase_) {
        case Phase::StatusLine:
            return OnStatusLine(line);
        case Phase::Headers:
            // The empty line ends the head.
            return line.empty() ? OnHeadEnd() : OnHeader(line);
        case Phase::ChunkSize:
            return OnChunkSize(line);
        case Phase::ChunkEnd:
            if (!line.empty()) return Stop(State::Malformed);
            phase_ = Phase::ChunkSize;
            return;
        case Phase::Sized:
        // Feed sends these phases to TakeBody, so no line arrives here in them.
        case Phase::UntilClose:
            return;
    }
}

// "HTTP/1.1 200 OK"
void HttpReplyReader::OnStatusLine(std::string_view line) {
    constexpr std::string_view kVersion = "HTTP/";
    const std::size_t space = line.find(' ');
    if (line.substr(0, kVersion.size()) != kVersion || space == std::string_view::npos) {
        return Stop(State::Malformed);
    }
    // Three characters after the first space; the reason phrase is ignored. "HTTP/1.1 99 X" yields
    // "99 ", which is no number, so Malformed.
    const std::optional<std::uint64_t> status = Number(line.substr(space + 1, 3), 10);
    if (!status || *status < 100) return Stop(State::Malformed);
    status_ = static_cast<int>(*status);
    phase_ = Phase::Headers;
}

void HttpReplyReader::OnHeader(std::string_view line) {
    const std::optional<HeaderLine> header = SplitHeaderLine(line);
    // A header line without a colon is skipped, not treated as an error.
    if (!header) return;
    if (SameNoCase(header->name, "Content-Length")) {
        const std::optional<std::uint64_t> length = Number(header->value, 10);
        if (!length) return Stop(State::Malformed);
        // The stated length is checked against the cap before any body byte arrives; a later
        // Content-Length replaces an earlier one.
        if (*length > maxBody_) return Stop(State::TooLong);
        sized_ = true;
        remaining_ = *length;
    } else if (SameNoCase(header->name, "Transfer-Encoding") &&
               ContainsNoCase(header->value, "chunked")) {
        // "chunked" is matched anywhere in the value, e.g. "gzip, chunked".
        chunked_ = true;
    }
}

void HttpReplyReader::OnHeadEnd() {
    // When both headers came, chunked wins over the stated length.
    if (chunked_) {
        phase_ = Phase::ChunkSize;
    } else if (sized_) {
        phase_ = Phase::Sized;
        // Content-Length 0 finishes without waiting for more bytes or a close.
        if (remaining_ == 0) Stop(State::Done);
    } else {
        phase_ = Phase::UntilClose;
    }
}

// "1a2b" or "1a2b;name=value"; 0 ends the body (trailers are not needed).
void HttpReplyReader::OnChunkSize(std::string_view line) {
    // A chunk extension after ';' is dropped, then trailing blanks.
    std::string_view digits = line.substr(0, line.find(';'));
    while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t'))
        digits.remove_suffix(1);
    const std::optional<std::uint64_t> size = Number(digits, 16);
    if (!size) return Stop(State::Malformed);
    // Trailers and the final empty line fall after the end and are ignored.
    if (*size == 0) return Stop(State::Done);
    // With maxBody_ 100 and 60 bytes kept, chunk "30" (48) is more than the 40 left, so TooLong.
    if (*size > maxBody_ - body_.size()) return Stop(State::TooLong);
    remaining_ = *size;
    phase_ = Phase::Sized;
}

std::string_view HttpReplyReader::TakeBody(std::string_view bytes) {
    if (phase_ == Phase::UntilClose) {
        // An UntilClose body is checked one buffer at a time; a buffer that would pass the cap is
        // not kept at all.
        if (bytes.size() > maxBody_ - body_.size()) {
            Stop(State::TooLong);
            return {};
        }
        body_.append(bytes);
        return {};
    }
    // The cap was checked against the stated length before any of it came.
    const std::size_t taken =
        static_cast<std::size_t>(std::min<std::uint64_t>(remaining_, bytes.size()));
    body_.append(bytes.substr(0, taken));
    remaining_ -= taken;
    if (remaining_ == 0) {
        // After a chunk's data comes an empty line, then the next size line.
        if (chunked_) {
            phase_ = Phase::ChunkEnd;
        } else {
            Stop(State::Done);
        }
    }
    return bytes.substr(taken);
}

}  // namespace tolvan::router
