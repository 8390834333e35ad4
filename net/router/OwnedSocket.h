// A socket descriptor closed when its owner goes, on every way out of the
// exchanges with the router.
#pragma once

#include <unistd.h>

namespace tolvan::router {

class OwnedSocket {
  public:
    explicit OwnedSocket(int fd) : fd_(fd) {}
    ~OwnedSocket() {
        if (fd_ >= 0) close(fd_);
    }
    OwnedSocket(const OwnedSocket&) = delete;
    OwnedSocket& operator=(const OwnedSocket&) = delete;

    int fd() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

  private:
    int fd_;
};

}  // namespace tolvan::router
