/*
 * Writes files only their owner may read and checks that a file is such a file. WritePrivateFile
 * creates a temporary sibling with mkstemp, restricts it to owner read and write, writes and syncs
 * it, closes it, then renames it over the target. On any failure it removes the temporary file and
 * reports the errno in words. IsPrivateFile uses lstat, so a symbolic link fails the regular-file
 * test.
 */
#include "logs/PrivateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

#include "logs/RegularFile.h"

namespace tolvan {
namespace {

// A short write continues from where it stopped and EINTR retries. A zero return counts as failure
// so the loop cannot spin.
bool WriteAll(int fd, const QByteArray& bytes) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written,
                                  static_cast<std::size_t>(bytes.size() - written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += n;
    }
    return true;
}

bool Fail(int errorNumber, QString* reason) {
    if (reason) *reason = SystemErrorText(errorNumber);
    return false;
}

}  // namespace

// mkstemp makes the file with mode 0600 from its first moment; the rename
// puts it in place in one step.
bool WritePrivateFile(const QString& path, const QByteArray& bytes, QString* reason) {
    // The temporary file lies beside the target, so the rename stays within one folder. mkstemp
    // replaces the six X characters in place.
    QByteArray temp = QFile::encodeName(path) + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return Fail(errno, reason);
    const bool written =
        ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // errno is saved before close, which may overwrite it.
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (written && closed && ::rename(temp.constData(), QFile::encodeName(path).constData()) == 0)
        return true;
    // When the write and the close both succeeded, the failure was the rename's, so the current
    // errno is the one to report.
    const int error = written && closed ? errno : writeError;
    ::unlink(temp.constData());
    return Fail(error, reason);
}

bool IsPrivateFile(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return false;
    // No permission bit may be set for group or others.
    return S_ISREG(info.st_mode) && info.st_uid == ::getuid() &&
           (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

}  // namespace tolvan
