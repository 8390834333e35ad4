// The log viewers as the window opens them: from the file menu, the status line and the note
// pad, beside the board, following the logs.
#include <QAction>
#include <QApplication>
#include <QTextEdit>

#include "logs/LogForm.h"
#include "tests/gui/FormFixture.h"

namespace tolvan::testing {
namespace {

using LogViewers = FormFixture;

// Found by object name; null until that viewer has been opened.
TLogForm* Viewer(TMainForm& form, const char* name) {
    return form.findChild<TLogForm*>(QString::fromLatin1(name));
}

TEST_F(LogViewers, TheFileMenuOpensBothViewers) {
    TMainForm& form = MakeForm();
    EventLog1(form)->trigger();
    ChatLog1(form)->trigger();
    ASSERT_NE(Viewer(form, "EventLogForm"), nullptr);
    ASSERT_NE(Viewer(form, "ChatLogForm"), nullptr);
    EXPECT_EQ(Viewer(form, "EventLogForm")->windowTitle(), QStringLiteral("事件記錄"));
    EXPECT_EQ(Viewer(form, "ChatLogForm")->windowTitle(), QStringLiteral("交談記錄"));
    // Not modal, so the board stays usable while the log is open.
    EXPECT_FALSE(Viewer(form, "EventLogForm")->isModal());
}

TEST_F(LogViewers, TheClickablePicturesSayWhatAClickOpens) {
    TMainForm& form = MakeForm();
    EXPECT_TRUE(ComputerChatLabel(form)->toolTip().contains(QStringLiteral("事件記錄")));
    EXPECT_TRUE(Image9(form)->toolTip().contains(QStringLiteral("交談記錄")));
}

// Both ways of opening lead to the one viewer, which then shows what happens next.
TEST_F(LogViewers, AnOpenViewerShowsNewLinesAsTheyCome) {
    TMainForm& form = MakeForm();
    // This line is logged before any viewer exists, so it tests whether opening shows earlier
    // lines too.
    form.ReportStatus(QStringLiteral("等候連線..."));
    form.ComputerChatLabelClick();
    EventLog1(form)->trigger();
    TLogForm* events = Viewer(form, "EventLogForm");
    ASSERT_NE(events, nullptr);
    // The label click and the menu item both lead to one viewer, not two.
    EXPECT_EQ(form.findChildren<TLogForm*>().size(), 1);

    form.ReportStatus(QStringLiteral("對方已連線"));
    // The viewer holds the whole event log, the earlier line included.
    EXPECT_EQ(events->Lines(), form.EventLog());

    form.Chat().Image9Click();
    TLogForm* chat = Viewer(form, "ChatLogForm");
    ASSERT_NE(chat, nullptr);
    form.Chat().AddOwnChatEntry(QStringLiteral("你好"));
    form.Chat().AddOpponentChatEntry(QStringLiteral("炮二平五"));
    EXPECT_EQ(chat->Lines().mid(2), form.ChatLog());
    // Only the two status reports reach the event viewer.
    EXPECT_EQ(events->Lines().size(), 2) << "chat lines stay out of the event viewer";
}

TEST_F(LogViewers, AViewerClosedAndOpenedAgainIsFedOnce) {
    TMainForm& form = MakeForm();
    form.ComputerChatLabelClick();
    Viewer(form, "EventLogForm")->close();
    // Runs pending deferred deletions, so a closed viewer must be gone from the form's children.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Viewer(form, "EventLogForm"), nullptr);
    form.ComputerChatLabelClick();
    form.ComputerChatLabelClick();
    form.ReportStatus(QStringLiteral("一行"));
    // After two clicks, one new line shows once, not once per click.
    EXPECT_EQ(Viewer(form, "EventLogForm")->Lines(), QStringList{form.EventLog().last()});
}

}  // namespace
}  // namespace tolvan::testing
