// Cuts the received byte stream into lines. Pure: no I/O, no allocation.
//
// A line ends with LF; the byte before the LF is the sender's CR and is
// dropped whatever it is (so a line sent with LF alone loses its last byte,
// as peers of this protocol have always done). Empty lines are not passed on.
// At most kMaxHeld bytes of an unfinished line are held: a line that reaches
// that length without an LF is thrown away up to and including its LF, and
// reading carries on after it. NUL is an ordinary byte.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace tolvan {

class LineFramer {
  public:
    static constexpr std::size_t kBufferSize = 1024;
    static constexpr std::size_t kMaxHeld = kBufferSize - 1;

    // Room for the next read, directly behind the bytes already held; never
    // empty. Call Commit with the number of bytes written into it.
    std::span<char> FreeSpace();

    // Takes n newly written bytes and calls onLine(std::string_view) for every
    // line they complete, in order. The view lives only during the call. A
    // handler may feed this framer again from inside onLine (a modal box that
    // keeps delivering socket events): the line it got is its own copy, and
    // the framer's state stays consistent.
    template <class F>
    void Commit(std::size_t n, F&& onLine);

    // Convenience for callers that already hold the bytes: any length.
    template <class F>
    void Feed(std::string_view bytes, F&& onLine);

    // Bytes of an unfinished line held now.
    std::size_t Held() const { return end_ - begin_; }

    void Clear();

  private:
    void Append(std::size_t n);
    // Copies the next complete line into `out` (CR dropped) and consumes it;
    // returns its length, or -1 when no complete line is held.
    std::ptrdiff_t TakeLine(std::array<char, kBufferSize>& out);
    void DropIfFull();

    std::array<char, kBufferSize> buffer_{};
    std::size_t begin_ = 0;  // first held byte
    std::size_t end_ = 0;    // one past the last held byte
    bool skipping_ = false;  // inside an over-long line, waiting for its LF
};

template <class F>
void LineFramer::Commit(std::size_t n, F&& onLine) {
    Append(n);
    std::array<char, kBufferSize> line;
    for (std::ptrdiff_t length; (length = TakeLine(line)) >= 0;) {
        if (length > 0) onLine(std::string_view(line.data(), static_cast<std::size_t>(length)));
    }
    DropIfFull();
}

template <class F>
void LineFramer::Feed(std::string_view bytes, F&& onLine) {
    while (!bytes.empty()) {
        std::span<char> space = FreeSpace();
        std::size_t n = bytes.size() < space.size() ? bytes.size() : space.size();
        bytes.copy(space.data(), n);
        bytes.remove_prefix(n);
        Commit(n, onLine);
    }
}

}  // namespace tolvan
