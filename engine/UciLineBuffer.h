// Cuts an engine's output into lines, and refuses output that is no text.
// Pure: feed bytes, take lines. At most kMaxLine bytes of an unfinished line
// are held; a longer line, or a control byte (other than tab and CR), stops the
// buffer for good: an engine that writes such things is not to be believed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvan {

class UciLineBuffer {
  public:
    // Fairy-Stockfish's longest line (its list of variants) is about 1.5 kB.
    static constexpr std::size_t kMaxLine = 16 * 1024;

    enum class Fault { None, LineTooLong, ControlByte };

    // Calls onLine(std::string_view) for every line the bytes complete, CR
    // dropped, empty lines skipped. Returns the fault found, if any; after a
    // fault nothing more is passed on.
    template <class F>
    Fault Feed(std::string_view bytes, F&& onLine);

    Fault fault() const { return fault_; }

  private:
    Fault Check(char byte) const;

    std::string held_;
    Fault fault_ = Fault::None;
};

template <class F>
UciLineBuffer::Fault UciLineBuffer::Feed(std::string_view bytes, F&& onLine) {
    for (const char byte : bytes) {
        if (fault_ != Fault::None) break;
        if (byte == '\n') {
            if (!held_.empty() && held_.back() == '\r') held_.pop_back();
            std::string line;
            line.swap(held_);
            if (!line.empty()) onLine(std::string_view(line));
            continue;
        }
        fault_ = Check(byte);
        if (fault_ == Fault::None) held_ += byte;
    }
    return fault_;
}

}  // namespace tolvan
