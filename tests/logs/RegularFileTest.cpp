// The one reader of files opened by name: a regular file is read up to the
// limit; anything else at the path is refused with its kind and a reason,
// and nothing waits (a FIFO, even behind a link, is never opened to wait).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "logs/RegularFile.h"
#include "tests/gui/WatchedFifo.h"

namespace tolvan {
namespace {

using testing::WatchedFifo;

struct Place {
    const char* name;
    // Makes the thing at `path` in `folder`; may keep a FIFO's watchman.
    std::function<void(const QString& folder, const QString& path,
                       std::unique_ptr<WatchedFifo>* pipe)>
        make;
    FileProblem problem;
    QByteArray read;  // what a limit of 4 bytes reads, when it reads
};

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void Link(const QString& target, const QString& path) {
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()),
              0);
}

class ReadingByName : public ::testing::TestWithParam<Place> {};

TEST_P(ReadingByName, OnlyARegularFileIsReadAndNothingWaits) {
    const Place& place = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("record.pgn"));
    std::unique_ptr<WatchedFifo> pipe;
    place.make(folder.path(), path, &pipe);

    QByteArray bytes("untouched");
    QString why;
    FileProblem problem = FileProblem::Failed;
    const bool read = ReadFileHead(path, 4, &bytes, &why, &problem);
    EXPECT_EQ(problem, place.problem);
    EXPECT_EQ(read, place.problem == FileProblem::None);
    EXPECT_EQ(bytes, read ? place.read : QByteArray("untouched"));
    EXPECT_EQ(why.isEmpty(), read) << why.toStdString();
    // The check alone judges alike, and the size against the limit.
    const FileProblem checked = CheckRegularFile(path, 4, nullptr);
    if (place.problem == FileProblem::None) {
        EXPECT_EQ(checked, place.read.size() < 4 ? FileProblem::None : FileProblem::TooLarge);
    } else {
        EXPECT_EQ(checked, place.problem);
    }
    if (pipe) {
        EXPECT_FALSE(pipe->Waited()) << "the FIFO was opened without waiting for a writer";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, ReadingByName,
    ::testing::Values(
        Place{"ShortFile", [](auto&, const QString& path, auto*) { Write(path, "1. "); },
              FileProblem::None, "1. "},
        Place{"LongerThanTheLimit",
              [](auto&, const QString& path, auto*) { Write(path, "1. h2e2"); }, FileProblem::None,
              "1. h"},
        Place{"Missing", [](auto&, auto&, auto*) {}, FileProblem::Missing, {}},
        Place{"Folder",
              [](auto&, const QString& path, auto*) { QDir().mkdir(path); },
              FileProblem::Folder,
              {}},
        Place{"Pipe",
              [](auto&, const QString& path, std::unique_ptr<WatchedFifo>* pipe) {
                  *pipe = std::make_unique<WatchedFifo>(path);
              },
              FileProblem::Special,
              {}},
        Place{"LinkToAPipe",
              [](const QString& folder, const QString& path, std::unique_ptr<WatchedFifo>* pipe) {
                  *pipe = std::make_unique<WatchedFifo>(folder + QStringLiteral("/pipe"));
                  Link(folder + QStringLiteral("/pipe"), path);
              },
              FileProblem::Special,
              {}},
        Place{"Device",
              [](auto&, const QString& path, auto*) { Link(QStringLiteral("/dev/zero"), path); },
              FileProblem::Special,
              {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tolvan
