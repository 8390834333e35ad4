// A FIFO made where the program expects a file, and a watchman: should the
// program open it for reading and wait for a writer (which never comes), the
// watchman becomes that writer after a while and goes at once, so that the
// waiting ends (the program reads nothing) and the test ends and fails
// instead of hanging. Waited() tells whether anyone had to be let go.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace tolvan::testing {

class WatchedFifo {
  public:
    explicit WatchedFifo(const QString& path,
                         std::chrono::milliseconds patience = std::chrono::seconds(2))
        : name_(QFile::encodeName(path)) {
        made_ = ::mkfifo(name_.constData(), 0644) == 0;
        if (made_) watchman_ = std::thread([this, patience] { Watch(patience); });
    }
    ~WatchedFifo() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        if (watchman_.joinable()) watchman_.join();
    }
    WatchedFifo(const WatchedFifo&) = delete;
    WatchedFifo& operator=(const WatchedFifo&) = delete;

    bool Made() const { return made_; }
    bool Waited() const { return waited_; }

  private:
    // Only a reader that is still there after the patience is let go: one
    // that opens without waiting has long closed it again.
    void Watch(std::chrono::milliseconds patience) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (wake_.wait_for(lock, patience, [this] { return done_; })) return;
        do {
            // Opens only while a reader has it open; then the reader reads its end.
            const int fd = ::open(name_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                waited_ = true;
                ::close(fd);
            }
        } while (!wake_.wait_for(lock, std::chrono::milliseconds(50), [this] { return done_; }));
    }

    QByteArray name_;
    bool made_ = false;
    std::atomic<bool> waited_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread watchman_;
};

}  // namespace tolvan::testing
