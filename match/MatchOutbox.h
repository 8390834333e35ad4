// Where the match hands the lines it sends: the link, or in tests another match.
#pragma once

#include <string_view>

namespace tolvan {

class MatchOutbox {
  public:
    virtual ~MatchOutbox() = default;
    // One protocol line as UTF-8 text, without its line end.
    virtual void SendLine(std::string_view line) = 0;
};

}  // namespace tolvan
