#include "match/ShownRemark.h"

#include "match/Remarks.h"
#include "rules/Notation.h"

namespace tolvan {

std::string ShownRemark(std::string_view notation, std::string_view moverWords) {
    std::string shown(notation);
    // Only the two announcements are carried over: a peer's words are its own.
    // untranslated: a word the mover's copy wrote, read here, never shown
    if (moverWords.find("將軍") != std::string_view::npos) shown += kCheckEnding;
    if (moverWords.find(remark::kNoMoveLeft) != std::string_view::npos) shown += kMateEnding;
    return shown;
}

}  // namespace tolvan
