// The peer's abilities as the "ext" line names them, comma-separated.
#pragma once

#include <string>
#include <string_view>

#include "match/PeerAbilities.h"

namespace tolvan {

// From the announced names; names we do not know are ignored.
PeerAbilities AbilitiesFromNames(std::string_view names);
// What this copy announces: every one of them, TLS only when it can
// encrypt (it has an identity and a TLS library).
PeerAbilities OurAbilities(bool canEncrypt = false);
// The names to announce, as the line's argument.
std::string AbilityNames(const PeerAbilities& abilities);

}  // namespace tolvan
