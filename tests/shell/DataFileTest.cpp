#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "shell/DataFile.h"

namespace tolvan {
namespace {

// A tree like an installed one: prefix/bin holds the program, prefix/share/tolvan its data and
// prefix/<lib>/tolvan its sound module.
struct DataCase {
    const char* name;
    bool module;     // looked for as a module, else as a data file
    bool beside;     // a copy lies in bin/ (the build folder's layout)
    bool installed;  // a copy lies in the installed place
    bool expectBeside;
};

class DataFileTest : public ::testing::TestWithParam<DataCase> {};

TEST_P(DataFileTest, FindsTheFileWhereItLies) {
    const DataCase& c = GetParam();
    QTemporaryDir prefix;
    const QString installed = QDir::cleanPath(
        QStringLiteral("bin/") +
        (c.module ? TOLVAN_MODULE_DIR_FROM_BIN : TOLVAN_DATA_DIR_FROM_BIN) + "/file");
    ASSERT_TRUE(QDir(prefix.path()).mkpath("bin") &&
                QDir(prefix.path()).mkpath(QFileInfo(installed).path()));
    auto put = [&](const QString& relative) {
        QFile file(prefix.filePath(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    if (c.beside) put("bin/file");
    if (c.installed) put(installed);
    const QString bin = prefix.filePath("bin");
    EXPECT_EQ(c.module ? ModuleFilePath("file", bin) : DataFilePath("file", bin),
              prefix.filePath(c.expectBeside ? QStringLiteral("bin/file") : installed));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DataFileTest,
    ::testing::Values(DataCase{"PageInBuildFolder", false, true, false, true},
                      DataCase{"PageInstalled", false, false, true, false},
                      DataCase{"PageBesideWins", false, true, true, true},
                      DataCase{"PageNowhereNamesTheInstalledPlace", false, false, false, false},
                      DataCase{"ModuleInBuildFolder", true, true, false, true},
                      DataCase{"ModuleInstalled", true, false, true, false},
                      DataCase{"ModuleNowhereNamesTheInstalledPlace", true, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tolvan
