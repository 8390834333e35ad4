// While it lives, the calling thread reaches files as another user would: a
// test run as root (as it is in CI) otherwise reads and writes past every
// permission. Run as a plain user the permissions hold already, and nothing
// changes.
#pragma once

#include <sys/fsuid.h>
#include <unistd.h>

namespace tolvan::testing {

class AsOtherUser {
  public:
    static constexpr uid_t kNobody = 65534;

    AsOtherUser() {
        if (::geteuid() != 0) return;
        // The file-system ids only, and only this thread's: dropping them
        // drops root's file capabilities with them, and both come back.
        ::setfsgid(kNobody);
        ::setfsuid(kNobody);
        changed_ = true;
    }
    ~AsOtherUser() {
        if (!changed_) return;
        ::setfsuid(0);
        ::setfsgid(0);
    }
    AsOtherUser(const AsOtherUser&) = delete;
    AsOtherUser& operator=(const AsOtherUser&) = delete;

  private:
    bool changed_ = false;
};

}  // namespace tolvan::testing
