#include "table/CopyLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <cerrno>

#include "logs/RegularFile.h"

namespace tolvan {
namespace {

QString WhyNoLockFile(int errorNumber, const QByteArray& name) {
    if (errorNumber == ELOOP)
        return QCoreApplication::translate("CopyLock", "鎖定檔 %1 是符號連結")
            .arg(QFile::decodeName(name));
    if (errorNumber == EISDIR)
        return QCoreApplication::translate("CopyLock", "鎖定檔 %1 是資料夾")
            .arg(QFile::decodeName(name));
    if (errorNumber != EACCES && errorNumber != EPERM) return SystemErrorText(errorNumber);
    struct stat there {};
    if (::lstat(name.constData(), &there) == 0)
        return QCoreApplication::translate("CopyLock", "沒有寫入鎖定檔 %1 的權限")
            .arg(QFile::decodeName(name));
    return QCoreApplication::translate("CopyLock", "沒有寫入資料夾的權限");
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

CopyLock::CopyLock(QString path) : path_(std::move(path)) {
    Take();
}

CopyLock::~CopyLock() {
    if (fd_ < 0) return;
    // Removed while still held, so that no copy takes a file about to go.
    ::unlink(QFile::encodeName(path_).constData());
    ::close(fd_);
}

void CopyLock::Take() {
    const QByteArray name = QFile::encodeName(path_);
    // A holder may remove the file between our opening and our lock: then the
    // lock is on a file no longer there, and the one now there is tried.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Opened for writing, so that a read-only folder shows as one even
        // when a lock file is already there; never waiting, never through a link.
        const int fd =
            ::open(name.constData(),
                   O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
        if (fd < 0) {
            why_ = WhyNoLockFile(errno, name);
            return;
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            why_ = QCoreApplication::translate("CopyLock", "鎖定檔 %1 不是一般的檔案").arg(path_);
            return;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK) {
                state_ = State::HeldByAnother;
                return;
            }
            why_ = SystemErrorText(error);
            return;
        }
        struct stat now {};
        if (::stat(name.constData(), &now) != 0 || !SameFile(now, opened)) {
            ::close(fd);
            continue;
        }
        fd_ = fd;
        state_ = State::Held;
        // The process id, for a person looking; a failure here (a full disk)
        // does not weaken the claim.
        const QByteArray pid = QByteArray::number(::getpid()) + '\n';
        if (::ftruncate(fd_, 0) == 0) {
            [[maybe_unused]] const ssize_t written = ::write(fd_, pid.constData(), pid.size());
        }
        return;
    }
    why_ = QCoreApplication::translate("CopyLock", "鎖定檔一再被換掉");
}

}  // namespace tolvan
