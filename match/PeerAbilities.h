// What the other side can do beyond version 1.0.3. The link learns it from
// the names a peer of ours announces (net/PeerAbilities.h); a plain peer, and
// the computer, can do none of it.
#pragma once

namespace tolvan {

struct PeerAbilities {
    bool newGameRule =
        false;          // of two crossed "new" lines, the one of the copy that took the call stands
    bool beat = false;  // beats while linked, so its silence means a dead link
    bool resume = false;  // game ids, and going on with a game cut off by a lost link
    bool digest = false;  // a fingerprint of the position after each move
    bool utf8 = false;    // chat as UTF-8
    // Ends a game by the repetition rule as this copy does; the computer,
    // judged by the match itself, counts as having it.
    bool repetition = false;
    bool tls = false;  // the link goes on inside TLS once both sides say so

    friend bool operator==(const PeerAbilities&, const PeerAbilities&) = default;
};

}  // namespace tolvan
