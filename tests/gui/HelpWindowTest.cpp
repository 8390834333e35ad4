// The help window: the items of 說明 and F1 open one window of the program's
// own at their sections, and the page says what the program does.
#include <QAction>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include "main/HelpWindow.h"
#include "tests/gui/FormFixture.h"

namespace tolvan::testing {
namespace {

// The heading at the top of the browser's view, which is where a section was opened.
std::string TopHeading(const HelpWindow& help) {
    // The point (8, 8) sits just inside the browser's top-left corner, so the block under it is
    // the first line in view, the heading the window scrolled to.
    return help.Browser->cursorForPosition(QPoint(8, 8)).block().text().toStdString();
}

// Every anchor name the page's text carries.
QStringList Anchors(const QTextDocument& page) {
    QStringList names;
    // Anchors may sit on a block's own format or on any fragment inside it, so both are read; a
    // name found twice is listed twice.
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
        names += block.charFormat().anchorNames();
        for (auto piece = block.begin(); !piece.atEnd(); ++piece)
            names += piece.fragment().charFormat().anchorNames();
    }
    return names;
}

class HelpWindowTest : public FormFixture {
  protected:
    // Counts the help windows under the form: none before the first request, and a second one
    // fails the check instead of being silently ignored.
    HelpWindow* Help() {
        const auto windows = MakeFormOnce().findChildren<HelpWindow*>();
        EXPECT_LE(windows.size(), 1) << "one help window, reused";
        return windows.isEmpty() ? nullptr : windows.front();
    }

    // Calls MakeForm only on the first request, so Help() searches the same form the test drives.
    TMainForm& MakeFormOnce() {
        if (!form_) form_ = &MakeForm();
        return *form_;
    }

    TMainForm* form_ = nullptr;
};

TEST_F(HelpWindowTest, TheHelpItemsAndF1OpenTheOneWindowAtTheirSections) {
    TMainForm& form = MakeFormOnce();
    // Nothing has been triggered yet, so no help window may exist.
    EXPECT_EQ(Help(), nullptr) << "made when first asked for";
    // The form is shown so that the help window's visibility and the F1 key can be checked.
    form.show();

    ICQ1(form)->trigger();
    ASSERT_NE(Help(), nullptr);
    EXPECT_TRUE(Help()->isVisible());
    EXPECT_EQ(TopHeading(*Help()), "兩人連線對弈")
        << "the old item keeps its name and opens playing over the link";
    EXPECT_EQ(ICQ1(form)->text(), QStringLiteral("在ICQ內進行遊戲(&G)..."));

    HelpTopics1(form)->trigger();
    // The contents open at the very top, scroll position 0, not below the section opened before.
    EXPECT_EQ(Help()->Browser->verticalScrollBar()->value(), 0);
    EXPECT_EQ(TopHeading(*Help()), "Tolvan 象棋");

    // The window is left at the link section before closing, so the heading checked after F1 shows
    // that F1 opens the contents rather than the last section.
    ICQ1(form)->trigger();
    Help()->close();
    form.activateWindow();
    // The key goes to the form, so the form must be active again once the help window is gone.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_F1);
    ASSERT_TRUE(Help()->isVisible()) << "F1 opens the window again once closed";
    EXPECT_EQ(TopHeading(*Help()), "Tolvan 象棋");
}

TEST_F(HelpWindowTest, ThePageDescribesTheProgramAsItIsAndItsLinksGoToTheirSections) {
    HelpTopics1(MakeFormOnce())->trigger();
    ASSERT_NE(Help(), nullptr);
    const QString text = Help()->Browser->toPlainText();
    EXPECT_FALSE(text.contains(QStringLiteral("沒有電腦對手")));
    EXPECT_TRUE(text.contains(QStringLiteral("與電腦對弈")));

    const QStringList anchors = Anchors(*Help()->Browser->document());
    // Each name here is a section the contents link to and must exist as an anchor.
    for (const char* section : {"link", "computer", "hint", "analysis", "records",
                                "keys", "size", "router", "resume"})
        EXPECT_TRUE(anchors.contains(QLatin1String(section))) << section;

    // A link of the contents goes to its section inside the window.
    emit Help()->Browser->anchorClicked(QUrl(QStringLiteral("#computer")));
    EXPECT_EQ(TopHeading(*Help()), "與電腦對弈");
    emit Help()->Browser->anchorClicked(QUrl(QStringLiteral("#link")));
    EXPECT_EQ(TopHeading(*Help()), "兩人連線對弈");
}

TEST_F(HelpWindowTest, AMissingPageIsNamedInTheWindow) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The file is never written into the fresh folder, so the page is missing.
    const QString page = folder.filePath(QStringLiteral("xiangicq.html"));
    HelpWindow help(page, nullptr);
    // Even without its page, the window opens and shows a notice naming the missing file's path.
    help.ShowSection(QStringLiteral("link"));
    EXPECT_TRUE(help.isVisible());
    const QString text = help.Browser->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("找不到說明網頁"))) << text.toStdString();
    EXPECT_TRUE(text.contains(page)) << text.toStdString();
}

}  // namespace
}  // namespace tolvan::testing
