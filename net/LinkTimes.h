// How soon the link gives up: on a peer that has gone silent, and on a call
// nobody answers. The defaults are the program's; tests shorten them.
#pragma once

#include <chrono>
#include <string_view>

namespace tolvan {

// TCP's own watch over a connection, whatever program is at the other end.
// An idle connection is probed after `idle` and then every `interval`; data
// or probes left unacknowledged for `unacknowledged` end the connection.
// With these figures a silent link is given up after 20 s when idle, and at
// most 40 s after it went silent when a line was sent into the silence.
struct KeepAliveTimes {
    std::chrono::seconds idle{10};
    std::chrono::seconds interval{5};
    int count = 2;  // probes, where the unacknowledged limit is not known
    std::chrono::milliseconds unacknowledged{20000};
};

struct LinkTimes {
    KeepAliveTimes keepAlive;
    // Between peers of ours: a line at least this often, and a peer heard
    // from for no longer than the limit is taken as lost.
    std::chrono::milliseconds beatEvery{10000};
    std::chrono::milliseconds silenceLimit{25000};
    // A connect that has had no answer by then is given up.
    std::chrono::milliseconds connectTimeout{15000};
};

// The defaults with some figures replaced, from a list such as
// "beat=1000,silence=3000,idle=1,interval=1,count=2,unacked=3000,connect=2000"
// (beat, silence, unacked and connect in milliseconds, idle and interval in
// seconds). Items that are unknown or not positive numbers are ignored.
LinkTimes LinkTimesFrom(std::string_view list);

}  // namespace tolvan
