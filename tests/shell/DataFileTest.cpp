#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "shell/DataFile.h"

namespace tolvan {
namespace {

// A tree like an installed one: prefix/bin holds the program, prefix/share/tolvan its data.
struct DataCase {
    const char* name;
    bool beside;     // a copy lies in bin/ (the build folder's layout)
    bool installed;  // a copy lies in share/tolvan/
    const char* expected;
};

class DataFileTest : public ::testing::TestWithParam<DataCase> {};

TEST_P(DataFileTest, FindsThePageWhereItLies) {
    QTemporaryDir prefix;
    ASSERT_TRUE(QDir(prefix.path()).mkpath("bin") && QDir(prefix.path()).mkpath("share/tolvan"));
    auto put = [&](const QString& relative) {
        QFile file(prefix.filePath(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    if (GetParam().beside) put("bin/page.html");
    if (GetParam().installed) put("share/tolvan/page.html");
    EXPECT_EQ(DataFilePath("page.html", prefix.filePath("bin")),
              prefix.filePath(QString::fromLatin1(GetParam().expected)));
}

INSTANTIATE_TEST_SUITE_P(Layouts, DataFileTest,
                         ::testing::Values(DataCase{"BuildFolder", true, false, "bin/page.html"},
                                           DataCase{"Installed", false, true,
                                                    "share/tolvan/page.html"},
                                           DataCase{"BesideWins", true, true, "bin/page.html"},
                                           DataCase{"NowhereNamesTheInstalledPlace", false, false,
                                                    "share/tolvan/page.html"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tolvan
