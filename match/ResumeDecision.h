// Whether two copies go on with a held game: each sends what it holds and
// each decides from the two offers alone, so both come to the same answer.
#pragma once

#include <optional>

#include "match/ResumeOffer.h"
#include "text/UiText.h"

namespace tolvan {

// nullopt: the game goes on. Otherwise why not, as the local player reads it,
// or empty when neither side held a game and there is nothing to say.
std::optional<UiText> WhyNotResumed(const std::optional<ResumeOffer>& ours,
                                    const std::optional<ResumeOffer>& theirs);

}  // namespace tolvan
