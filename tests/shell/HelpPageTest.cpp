#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QUrl>

#include "shell/HelpPage.h"

namespace tolvan {
namespace {

TEST(HelpPageTest, TheBuildPutsThePageBesideTheProgram) {
    const QUrl url = HelpPageUrl();
    ASSERT_TRUE(url.isLocalFile());
    EXPECT_EQ(url.toLocalFile(), QCoreApplication::applicationDirPath() + "/xiangicq.html");
    QFile page(url.toLocalFile());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("/j 位址")));
}

TEST(HelpPageTest, WithoutThePageBesideTheProgramItIsLookedForWhereItIsInstalled) {
    const QString page = HelpPageUrl().toLocalFile();
    const QString aside = page + ".aside";
    ASSERT_TRUE(QFile::rename(page, aside));
    const QString expectedPlace = HelpPageUrl().toLocalFile();
    ASSERT_TRUE(QFile::rename(aside, page));
    EXPECT_TRUE(expectedPlace.endsWith("/share/tolvan/xiangicq.html"))
        << expectedPlace.toStdString();
}

}  // namespace
}  // namespace tolvan
