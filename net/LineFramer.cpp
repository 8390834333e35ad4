#include "net/LineFramer.h"

#include <cassert>
#include <cstring>

namespace tolvan {

std::span<char> LineFramer::FreeSpace() {
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, Held());
        end_ -= begin_;
        begin_ = 0;
    }
    return {buffer_.data() + end_, kMaxHeld - end_};
}

void LineFramer::Append(std::size_t n) {
    assert(begin_ == 0 && n <= kMaxHeld - end_);
    std::size_t first = end_;
    end_ += n;
    if (!skipping_) return;
    // Still inside an over-long line: only what follows its LF is kept.
    const void* lf = std::memchr(buffer_.data() + first, '\n', end_ - first);
    if (lf == nullptr) {
        end_ = first;
        return;
    }
    begin_ = static_cast<const char*>(lf) - buffer_.data() + 1;
    skipping_ = false;
}

std::ptrdiff_t LineFramer::TakeLine(std::array<char, kBufferSize>& out) {
    const char* start = buffer_.data() + begin_;
    const void* lf = std::memchr(start, '\n', Held());
    if (lf == nullptr) return -1;
    std::size_t raw = static_cast<const char*>(lf) - start;
    std::size_t length = raw > 0 ? raw - 1 : 0;
    std::memcpy(out.data(), start, length);
    begin_ += raw + 1;
    if (begin_ == end_) begin_ = end_ = 0;
    return static_cast<std::ptrdiff_t>(length);
}

void LineFramer::DropIfFull() {
    if (Held() < kMaxHeld) return;
    begin_ = end_ = 0;
    skipping_ = true;
}

void LineFramer::Clear() {
    begin_ = end_ = 0;
    skipping_ = false;
}

}  // namespace tolvan
