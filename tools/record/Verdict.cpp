/*
 * Prints the repetition verdict for one saved game file, going through four steps: read, parse,
 * judge, print. The file is read only up to one byte past kMaxRecordBytes, so a longer file still
 * reaches ReadRecord longer than the limit rather than cut down to exactly it. A read or parse
 * failure goes to stderr with status 2. Otherwise stdout gets the result text and the reason on
 * one line.
 */
#include "tools/record/Verdict.h"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <string>
#include <string_view>

#include "logs/RegularFile.h"
#include "record/RecordReader.h"
#include "record/RecordVerdict.h"

namespace tolvan {
namespace {

constexpr int kUnreadable = 2;

// The reason printed while no verdict has fallen.
constexpr const char* kNoVerdict = "未成循環";

// A file that cannot be opened and one that does not parse both end here with status 2, the path
// leading the message.
int Refuse(const char* path, const std::string& why) {
    std::fprintf(stderr, "tolvan-record: %s: %s\n", path, why.c_str());
    return kUnreadable;
}

}  // namespace

int PrintVerdict(const char* path) {
    QByteArray bytes;
    QString why;
    if (!ReadFileHead(QString::fromLocal8Bit(path), static_cast<qint64>(kMaxRecordBytes) + 1,
                      &bytes, &why)) {
        return Refuse(path, why.toStdString());
    }
    RecordError error;
    const auto record = ReadRecord(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), &error);
    if (!record) {
        return Refuse(path, "not a record it can read (line " + std::to_string(error.line) + ": " +
                                error.reason.Filled() + ")");
    }
    const RepetitionVerdict verdict = JudgeRecord(*record);
    const std::string reason =
        verdict.outcome == RepetitionOutcome::None ? kNoVerdict : verdict.reason;
    const std::string_view result = ResultText(ResultOf(verdict.outcome));
    // %.*s with an explicit length is needed because a string_view need not end in a terminator.
    std::printf("%.*s %s\n", static_cast<int>(result.size()), result.data(), reason.c_str());
    // A failed flush of stdout, such as a closed pipe, turns the exit status to 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace tolvan
