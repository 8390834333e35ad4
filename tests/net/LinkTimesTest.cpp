// The link's waits as the program has them, and as a test environment
// shortens them.
#include <gtest/gtest.h>

#include "net/LinkTimes.h"

namespace tolvan {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// A silent link must be given up within 45 s with any peer: TCP gives up an
// idle one once the unacknowledged limit has passed since it last heard
// anything, and one that sent into the silence before that, the limit after
// that send at the latest.
TEST(LinkTimesTest, TheProgramsFiguresGiveUpASilentLinkInTime) {
    const LinkTimes times;
    const KeepAliveTimes& tcp = times.keepAlive;
    EXPECT_LE(tcp.idle + tcp.interval * tcp.count, tcp.unacknowledged);
    EXPECT_LE(tcp.unacknowledged * 2, seconds(45));
    EXPECT_EQ(times.beatEvery, seconds(10));
    EXPECT_EQ(times.silenceLimit, seconds(25));
    EXPECT_GT(times.silenceLimit, times.beatEvery * 2) << "one lost beat is not a lost peer";
    EXPECT_EQ(times.connectTimeout, seconds(15));
}

TEST(LinkTimesTest, AListReplacesTheFiguresItNamesAndIgnoresTheRest) {
    const LinkTimes times = LinkTimesFrom(
        "beat=1000,silence=3000,idle=1,interval=2,count=3,unacked=4000,connect=500,"
        "later=7,beat=x,silence=-1,idle=0,connect");
    EXPECT_EQ(times.beatEvery, milliseconds(1000));
    EXPECT_EQ(times.silenceLimit, milliseconds(3000));
    EXPECT_EQ(times.keepAlive.idle, seconds(1));
    EXPECT_EQ(times.keepAlive.interval, seconds(2));
    EXPECT_EQ(times.keepAlive.count, 3);
    EXPECT_EQ(times.keepAlive.unacknowledged, milliseconds(4000));
    EXPECT_EQ(times.connectTimeout, milliseconds(500));
    const LinkTimes none = LinkTimesFrom("");
    EXPECT_EQ(none.beatEvery, LinkTimes{}.beatEvery);
    EXPECT_EQ(none.keepAlive.unacknowledged, LinkTimes{}.keepAlive.unacknowledged);
}

}  // namespace
}  // namespace tolvan
