// What the peer can do beyond version 1.0.3, from the names it announced in
// its "ext" line. A plain peer announces nothing and can do none of it.
#pragma once

#include <string>
#include <string_view>

namespace tolvan {

struct PeerAbilities {
    bool newGameRule = false;  // of two crossed "new" lines, the one of the copy that took the call stands
    bool beat = false;         // beats while linked, so its silence means a dead link
    bool resume = false;       // game ids, and going on with a game cut off by a lost link
    bool digest = false;       // a fingerprint of the position after each move
    bool utf8 = false;         // chat as UTF-8

    // From the announced names, comma-separated; names we do not know are ignored.
    static PeerAbilities FromNames(std::string_view names);
    // What this copy announces: every one of them.
    static PeerAbilities Ours();
    // The names to announce, as the line's argument.
    std::string Names() const;

    friend bool operator==(const PeerAbilities&, const PeerAbilities&) = default;
};

}  // namespace tolvan
