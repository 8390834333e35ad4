// Why a record was refused, and where.
#pragma once

#include <string>

namespace tolvan {

struct RecordError {
    int line = 0;        // 1-based
    std::string reason;  // Traditional Chinese, UTF-8, for a message box
};

}  // namespace tolvan
