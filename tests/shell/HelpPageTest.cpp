#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QMessageBox>
#include <QUrl>

#include "shell/HelpPage.h"
#include "shell/Modal.h"

namespace tolvan {
namespace {

// Stands in for the desktop's handling of file URLs.
class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> opened;
  public slots:
    void Open(const QUrl& url) { opened.append(url); }
};

// Opens the help page with every box that comes up answered and written down.
class HelpPageTest : public ::testing::Test {
  protected:
    void Open() { OpenHelpPage(nullptr); }

    QStringList boxes_;
    ScopedModalAnswerer answerer_{[this](QDialog& dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(&dialog)) boxes_.append(box->text());
        return int(QMessageBox::Ok);
    }};
};

TEST_F(HelpPageTest, TheBuildPutsThePageBesideTheProgram) {
    const QUrl url = HelpPageUrl();
    ASSERT_TRUE(url.isLocalFile());
    EXPECT_EQ(url.toLocalFile(), QCoreApplication::applicationDirPath() + "/xiangicq.html");
    QFile page(url.toLocalFile());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("/j 位址")));
}

TEST_F(HelpPageTest, GoesToTheDesktopsHandlerWithoutABox) {
    UrlCatcher desktop;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "Open");
    Open();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(desktop.opened, QList<QUrl>{HelpPageUrl()});
    EXPECT_TRUE(boxes_.isEmpty()) << boxes_.join('|').toStdString();
}

// The offscreen platform of the tests has nothing that opens documents, like a desktop
// without a browser.
TEST_F(HelpPageTest, NothingToOpenItWithGivesABoxNamingTheFile) {
    Open();
    ASSERT_EQ(boxes_.size(), 1);
    EXPECT_TRUE(boxes_.front().contains(HelpPageUrl().toLocalFile()))
        << boxes_.front().toStdString();
}

TEST_F(HelpPageTest, AMissingPageGivesABoxNamingItAndOpensNothing) {
    const QString page = HelpPageUrl().toLocalFile();
    const QString aside = page + ".aside";
    ASSERT_TRUE(QFile::rename(page, aside));
    UrlCatcher desktop;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "Open");
    Open();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    const QString expectedPlace = HelpPageUrl().toLocalFile();
    ASSERT_TRUE(QFile::rename(aside, page));
    EXPECT_TRUE(desktop.opened.isEmpty());
    ASSERT_EQ(boxes_.size(), 1);
    EXPECT_TRUE(boxes_.front().contains(expectedPlace)) << boxes_.front().toStdString();
    EXPECT_TRUE(expectedPlace.endsWith("/share/tolvan/xiangicq.html"))
        << expectedPlace.toStdString();
}

}  // namespace
}  // namespace tolvan

#include "HelpPageTest.moc"
