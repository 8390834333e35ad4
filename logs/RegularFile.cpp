#include "logs/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <cerrno>

namespace tolvan {
namespace {

struct Refusal {
    FileProblem problem;
    QString why;
};

Refusal FromErrno(int errorNumber) {
    switch (errorNumber) {
        case ENOENT:
            return {FileProblem::Missing, SystemErrorText(errorNumber)};
        case EACCES:
        case EPERM:
            return {FileProblem::Denied,
                    QCoreApplication::translate("RegularFile", "沒有讀取這個檔案的權限")};
        case EISDIR:
            return {FileProblem::Folder, SystemErrorText(errorNumber)};
        default:
            return {FileProblem::Failed, SystemErrorText(errorNumber)};
    }
}

// None for a regular file; the kind of thing it is otherwise.
Refusal FromMode(mode_t mode) {
    if (S_ISREG(mode)) return {FileProblem::None, {}};
    if (S_ISDIR(mode)) return {FileProblem::Folder, SystemErrorText(EISDIR)};
    return {FileProblem::Special,
            QCoreApplication::translate("RegularFile", "這不是一般的檔案（是具名管道、裝置之類）")};
}

void Tell(const Refusal& refusal, QString* why, FileProblem* problem) {
    if (why) *why = refusal.why;
    if (problem) *problem = refusal.problem;
}

// A descriptor on the regular file at `path`, or -1 and why not. The look at
// the name first only spares a device the opening (opening some devices acts
// on them); what decides is the descriptor's own kind, so nothing put in the
// file's place between the look and the opening is read.
int OpenRegular(const QString& path, struct stat* info, Refusal* refusal) {
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), info) != 0) {
        *refusal = FromErrno(errno);
        return -1;
    }
    if (*refusal = FromMode(info->st_mode); refusal->problem != FileProblem::None) return -1;
    // Not blocking: a FIFO opened for reading would otherwise wait for a writer.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *refusal = FromErrno(errno);
        return -1;
    }
    if (::fstat(fd, info) != 0) {
        *refusal = FromErrno(errno);
        ::close(fd);
        return -1;
    }
    if (*refusal = FromMode(info->st_mode); refusal->problem != FileProblem::None) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

QString SystemErrorText(int errorNumber) {
    switch (errorNumber) {
        case ENOENT:
            return QCoreApplication::translate("RegularFile", "找不到這個檔案");
        case EACCES:
        case EPERM:
            return QCoreApplication::translate("RegularFile", "沒有權限");
        case EISDIR:
            return QCoreApplication::translate("RegularFile", "這是資料夾，不是檔案");
        case EROFS:
            return QCoreApplication::translate("RegularFile", "資料夾是唯讀的");
        case ENOSPC:
        case EDQUOT:
            return QCoreApplication::translate("RegularFile", "磁碟已滿");
        case ENOTDIR:
            return QCoreApplication::translate("RegularFile", "路徑中有一段不是資料夾");
        case ELOOP:
            return QCoreApplication::translate("RegularFile", "符號連結太多層");
        case ENAMETOOLONG:
            return QCoreApplication::translate("RegularFile", "路徑太長");
        case EIO:
            return QCoreApplication::translate("RegularFile", "讀寫磁碟時出錯");
        default:
            return QCoreApplication::translate("RegularFile", "系統錯誤 %1").arg(errorNumber);
    }
}

bool ReadFileHead(const QString& path, qint64 limit, QByteArray* bytes, QString* why,
                  FileProblem* problem) {
    struct stat info {};
    Refusal refusal{FileProblem::None, {}};
    const int fd = OpenRegular(path, &info, &refusal);
    if (fd < 0) {
        Tell(refusal, why, problem);
        return false;
    }
    QByteArray head;
    head.resize(static_cast<qsizetype>(std::max<qint64>(0, std::min<qint64>(limit, info.st_size))));
    qint64 got = 0;
    // The size may have changed since the fstat: read up to the limit, whatever it says.
    for (;;) {
        if (got == head.size()) {
            if (got >= limit) break;
            head.resize(static_cast<qsizetype>(std::min<qint64>(limit, got + 64 * 1024)));
        }
        const ssize_t n = ::read(fd, head.data() + got, static_cast<size_t>(head.size() - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Tell(FromErrno(errno), why, problem);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        got += n;
    }
    ::close(fd);
    head.resize(static_cast<qsizetype>(got));
    *bytes = std::move(head);
    if (problem) *problem = FileProblem::None;
    return true;
}

FileProblem CheckRegularFile(const QString& path, qint64 limit, QString* why) {
    struct stat info {};
    Refusal refusal{FileProblem::None, {}};
    const int fd = OpenRegular(path, &info, &refusal);
    if (fd >= 0) {
        ::close(fd);
        if (info.st_size > limit)
            refusal = {FileProblem::TooLarge,
                       QCoreApplication::translate("RegularFile", "檔案太大（超過 %1 KB）")
                           .arg(limit / 1024)};
    }
    if (why) *why = refusal.why;
    return refusal.problem;
}

}  // namespace tolvan
