// An HTTP/1.x response read as its bytes arrive, the way a router sends its
// description and its SOAP answers: with a length, in chunks, or up to the
// close. The sender decides how much it sends, so the reader keeps no more
// than its caps and says when a reply would go past them. Plain C++.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolvan::router {

class HttpReplyReader {
  public:
    enum class State {
        Reading,    // more to come
        Done,       // the whole reply is here
        TooLong,    // the headers or the body would pass their cap
        Malformed,  // not an HTTP reply
    };

    // The status line and headers together stay within `maxHead` bytes; the
    // body (decoded from its chunks) within `maxBody`.
    explicit HttpReplyReader(std::size_t maxBody, std::size_t maxHead = 8192);

    // The next bytes from the connection; the state after them. Bytes after
    // the end of the reply are ignored.
    State Feed(std::string_view bytes);
    // The connection has closed: a body that runs to the close ends here, and
    // so does one cut short (a router that misstates its length still said
    // what it said).
    State Close();

    State state() const { return state_; }
    int Status() const { return status_; }
    const std::string& Body() const { return body_; }

  private:
    enum class Phase { StatusLine, Headers, Sized, ChunkSize, ChunkEnd, UntilClose };

    std::string_view TakeLine(std::string_view bytes, bool* complete);
    void OnLine(std::string_view line);
    void OnStatusLine(std::string_view line);
    void OnHeader(std::string_view line);
    void OnHeadEnd();
    void OnChunkSize(std::string_view line);
    std::string_view TakeBody(std::string_view bytes);
    void Stop(State state) { state_ = state; }

    std::size_t maxBody_;
    std::size_t maxHead_;
    std::size_t headSize_ = 0;
    State state_ = State::Reading;
    Phase phase_ = Phase::StatusLine;
    std::string line_;
    int status_ = 0;
    bool chunked_ = false;
    bool sized_ = false;
    std::uint64_t remaining_ = 0;  // of the body (Sized) or of the chunk (ChunkSize)
    std::string body_;
};

}  // namespace tolvan::router
