/*
 * Tests how a log reaches disk. LogFileBytes turns lines into Big5 by default, or UTF-8 with a
 * byte order mark, and ends every line with CRLF. LinesFitBig5 tells whether Big5 can hold every
 * character. LogLines caps a log and counts what it dropped. SaveLines replaces a file whole, or
 * leaves the earlier file as it was when writing fails. FileSizeLimit makes that failure happen on
 * purpose by lowering the process's file-size limit for one scope.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>

#include "logs/LogFile.h"
#include "logs/LogLines.h"

namespace tolvan {
namespace {

QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    // "<missing>" makes an absent file compare unequal to any expected contents, including an
    // empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

struct FileCase {
    const char* name;
    QStringList lines;
    QByteArray bytes;
};

class LogFileBytesTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(LogFileBytesTest, EveryLineIsBig5EndedByCrLf) {
    // Compared as hex so that a mismatch prints readable bytes.
    EXPECT_EQ(LogFileBytes(GetParam().lines).toHex(), GetParam().bytes.toHex());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LogFileBytesTest,
    ::testing::Values(
        FileCase{"EmptyLog", {}, {}},
        FileCase{"ChatHeadings",
                 {QStringLiteral("交談記錄"), QStringLiteral("－－－－")},
                 Hex("a5e6bdcdb04fbffd0d0a"
                     "a1d0a1d0a1d0a1d00d0a")},
        FileCase{
            "OwnAndOpponentEntries",
            {QStringLiteral("[10:00:01]  本機> 你好"), QStringLiteral("[10:00:05]  對方> 將軍")},
            Hex("5b31303a30303a30315d2020a5bbbef73e20a741a66e0d0a"
                "5b31303a30303a30355d2020b9efa4e83e20b14ead780d0a")},
        FileCase{"EmptyLineStillEndsWithCrLf", {QString(), QStringLiteral("a")}, "\r\na\r\n"},
        FileCase{"CharacterBig5CannotHold", {QStringLiteral("[1] x😀")}, "[1] x?\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LogFileBytesTest, Utf8StartsWithAByteOrderMarkAndKeepsEveryCharacter) {
    EXPECT_EQ(LogFileBytes({QStringLiteral("[1] 许😀"), QStringLiteral("a")}, LogEncoding::Utf8),
              QByteArray("\xEF\xBB\xBF") + QStringLiteral("[1] 许😀\r\na\r\n").toUtf8());
}

TEST(LinesFitBig5Test, OnlyWhenBig5HoldsEveryCharacter) {
    EXPECT_TRUE(LinesFitBig5({}));
    // A "?" already in the text is fine; only characters Big5 cannot encode make this false.
    EXPECT_TRUE(LinesFitBig5({QStringLiteral("[1] 本機> 你好?"), QStringLiteral("??")}));
    EXPECT_FALSE(LinesFitBig5({QStringLiteral("[1] ok"), QStringLiteral("[2] 许银川")}));
    EXPECT_FALSE(LinesFitBig5({QStringLiteral("😀?")}));
}

// A log past its cap drops its oldest quarter and keeps one note of how many went.
TEST(LogLinesTest, KeepTheNewestLinesAndCountTheDropped) {
    // Appends return false while the log is within its cap of 8. The ninth append returns true:
    // "0" to "2" are gone, and a note counting 3 comes first, leaving 7 entries.
    LogLines log(8);
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(log.Append(QString::number(i)));
    EXPECT_TRUE(log.Append(QStringLiteral("8")));
    EXPECT_EQ(log.Lines(), (QStringList{DroppedLinesNote(3), "3", "4", "5", "6", "7", "8"}));
    for (int i = 9; i < 100; ++i) log.Append(QString::number(i));
    EXPECT_LE(log.Lines().size(), 8);
    EXPECT_EQ(log.Lines().last(), QStringLiteral("99"));
    EXPECT_EQ(log.Lines().first(), DroppedLinesNote(log.Dropped()));
    // Every append is accounted for: the dropped lines plus the kept lines, minus the note, equal
    // the 100 appended.
    EXPECT_EQ(log.Dropped() + log.Lines().size() - 1, 100);
}

// Lowers the largest file this process may write, so the next write fails
// part-way as on a full disk (root ignores permissions, not this limit).
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // process.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // Restores the saved limit when the scope ends, so later tests and ReadAll are not limited.
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

  private:
    rlimit saved_{};
};

class SaveLinesTest : public ::testing::Test {
  protected:
    QString PathOf(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }
    QTemporaryDir folder_;
};

// The old file held 500 bytes and the new content is 7, so leftover bytes would show as a trailing
// run of 'x'.
TEST_F(SaveLinesTest, ReplacesAnEarlierLongerFileWhole) {
    const QString path = PathOf("log.txt");
    WriteAll(path, QByteArray(500, 'x'));
    QString error;
    ASSERT_TRUE(SaveLines({QStringLiteral("ab"), QStringLiteral("c")}, path, &error))
        << error.toStdString();
    EXPECT_EQ(ReadAll(path), "ab\r\nc\r\n");
}

TEST_F(SaveLinesTest, AnEmptyLogGivesAnEmptyFile) {
    const QString path = PathOf("empty.txt");
    ASSERT_TRUE(SaveLines({}, path, nullptr));
    EXPECT_EQ(ReadAll(path), QByteArray());
}

TEST_F(SaveLinesTest, AWriteFailingPartWayLeavesTheEarlierFileIntact) {
    const QString path = PathOf("log.txt");
    WriteAll(path, "earlier\r\n");
    // 200 long lines are far beyond the 64-byte limit, so the write fails part-way.
    const QStringList lines(200, QStringLiteral("[10:00:00] 一行很長的記錄"));
    QString error;
    bool saved = true;
    {
        FileSizeLimit limit(64);
        saved = SaveLines(lines, path, &error);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadAll(path), "earlier\r\n");
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    // The reason text comes from the failed write, and the file-size error is expected to read
    // "too large".
    EXPECT_TRUE(error.contains("too large")) << error.toStdString();
}

TEST_F(SaveLinesTest, AFolderThatIsAFileFailsWithItsReason) {
    WriteAll(PathOf("plain"), "not a folder");
    const QString path = PathOf("plain") + "/log.txt";
    QString error;
    EXPECT_FALSE(SaveLines({QStringLiteral("a")}, path, &error));
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    // The error must be longer than the path by more than a separator, so a reason is attached to
    // it.
    EXPECT_GT(error.size(), path.size() + 4) << "the reason is named too";
    EXPECT_EQ(ReadAll(PathOf("plain")), "not a folder");
}

}  // namespace
}  // namespace tolvan
