// Why a record was refused, and where.
#pragma once

#include "text/UiText.h"

namespace tolvan {

struct RecordError {
    int line = 0;   // 1-based
    UiText reason;  // for a message box, translated where it is shown
};

}  // namespace tolvan
