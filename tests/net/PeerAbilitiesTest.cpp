/*
 * Checks the mapping between peer ability flags and the comma-separated names announced for them.
 * AbilitiesFromNames sets a flag only for an exact, case-sensitive name and skips empty or unknown
 * items. AbilityNames writes our own set in a fixed order that reads back unchanged.
 */
#include <gtest/gtest.h>

#include "net/PeerAbilities.h"

namespace tolvan {
namespace {

// In the last row, a capitalised name, a longer name and a name with a trailing word all count as
// unknown.
TEST(PeerAbilitiesTest, ComeFromTheNamesAnnouncedAndUnknownNamesAreIgnored) {
    const struct {
        const char* names;
        bool newGameRule, beat, resume, digest, utf8, repetition;
    } cases[] = {
        {"", false, false, false, false, false, false},
        {"newrule,beat,resume,digest,utf8,rep", true, true, true, true, true, true},
        {"resume", false, false, true, false, false, false},
        {"later,digest,,utf8,", false, false, false, true, true, false},
        {"rep,repetition", false, false, false, false, false, true},
        {"Resume,resumes,resume x", false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        const PeerAbilities peer = AbilitiesFromNames(c.names);
        EXPECT_EQ(peer.newGameRule, c.newGameRule) << c.names;
        EXPECT_EQ(peer.beat, c.beat) << c.names;
        EXPECT_EQ(peer.resume, c.resume) << c.names;
        EXPECT_EQ(peer.digest, c.digest) << c.names;
        EXPECT_EQ(peer.utf8, c.utf8) << c.names;
        EXPECT_EQ(peer.repetition, c.repetition) << c.names;
    }
}

TEST(PeerAbilitiesTest, OursAreAnnouncedInTheirOrderAndReadBack) {
    // This order is what the ability line carries on the wire.
    EXPECT_EQ(AbilityNames(OurAbilities()), "newrule,beat,resume,digest,utf8,rep");
    EXPECT_EQ(AbilitiesFromNames(AbilityNames(OurAbilities())), OurAbilities());
}

}  // namespace
}  // namespace tolvan
