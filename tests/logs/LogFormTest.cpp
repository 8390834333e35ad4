/*
 * Tests the log viewer form by building a TLogForm for a chat or event log, feeding it lines, and
 * reading back the QTextEdit it holds, one block at a time, for text and foreground colour. Saves
 * are started by triggering the Save1 action. A ScopedModalAnswerer is given a callback that
 * answers each dialog it receives from a queue of answers and keeps the text of every message box.
 * Other tests cover OpenLogViewer reuse, the suggested file name, and the default save folder,
 * which is steered through a temporary XDG_CONFIG_HOME.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <deque>
#include <functional>

#include "logs/LogForm.h"
#include "logs/SavePath.h"
#include "shell/Modal.h"

namespace tolvan {
namespace {

// Expected foreground colours. QColor equality compares components exactly, so the green must use
// 0x80 to match what the view sets.
const QColor kRed(0xFF, 0, 0);
const QColor kBlue(0, 0, 0xFF);
const QColor kGreen(0, 0x80, 0);

// Every helper reaches the view through its object name, so the view must keep the name RichEdit1.
QTextEdit& View(TLogForm& form) {
    return *form.findChild<QTextEdit*>(QStringLiteral("RichEdit1"));
}

struct ShownLine {
    QString text;
    QColor colour;  // invalid: the default colour
};

// A block's colour is read from its first fragment only. A block with no ForegroundBrush property
// gives an invalid QColor, which the tests read as the default colour.
std::vector<ShownLine> ShownLines(TLogForm& form) {
    std::vector<ShownLine> lines;
    for (QTextBlock block = View(form).document()->begin(); block.isValid(); block = block.next()) {
        QColor colour;
        const QTextCharFormat format = block.begin().fragment().charFormat();
        if (format.hasProperty(QTextFormat::ForegroundBrush)) colour = format.foreground().color();
        lines.push_back({block.text(), colour});
    }
    return lines;
}

// An unopenable file gives a marker rather than an empty array, so a missing file can never equal
// an expected empty file.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(LogFormTest, ChatViewerHasRedHeadingsThenBlueForOwnAndGreenForOpponent) {
    TLogForm form(nullptr, LogKind::Chat);
    form.AddLines({QStringLiteral("[10:00:01]  本機> 你好"),
                   QStringLiteral("[10:00:05]  對方> 炮二平五"),
                   QStringLiteral("[10:00:09]  對方> 你的本機在哪裡")});
    const std::vector<ShownLine> lines = ShownLines(form);
    // Two heading lines come before the three added lines, so three added lines show as five
    // blocks.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].text, QStringLiteral("交談記錄"));
    EXPECT_EQ(lines[1].text, QStringLiteral("－－－－"));
    // Coloured by who sent it: the peer's line is green though it says 本機.
    const QColor expected[] = {kRed, kRed, kBlue, kGreen, kGreen};
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].colour, expected[i]) << "line " << i;
}

TEST(LogFormTest, EmptyChatLogShowsOnlyTheHeadings) {
    TLogForm form(nullptr, LogKind::Chat);
    form.AddLines({});
    // Lines() includes the headings, so a chat log with nothing added still reports two lines.
    EXPECT_EQ(form.Lines(), QStringList({QStringLiteral("交談記錄"), QStringLiteral("－－－－")}));
}

TEST(LogFormTest, EventViewerUsesTheDefaultColour) {
    TLogForm form(nullptr, LogKind::Events);
    form.AddLines({QStringLiteral("[9:00:00] 等候連線..."), QStringLiteral("[9:00:03] 本機")});
    // Event logs get no headings: the plain text is just the added lines joined by newlines.
    for (const ShownLine& line : ShownLines(form)) EXPECT_FALSE(line.colour.isValid());
    EXPECT_EQ(View(form).toPlainText(), QStringLiteral("[9:00:00] 等候連線...\n[9:00:03] 本機"));
}

TEST(LogFormTest, PeerMarkupIsShownLiterally) {
    const QString sent =
        QStringLiteral("[10:00:05]  對方> <b>x</b><img src=\"file:///etc/passwd\">&amp;");
    TLogForm form(nullptr, LogKind::Chat);
    form.AddLines({sent});
    // The markup must come back as the same characters, neither stripped nor turned into
    // formatting.
    EXPECT_EQ(ShownLines(form).back().text, sent);
    const QTextCharFormat format =
        View(form).document()->lastBlock().begin().fragment().charFormat();
    EXPECT_FALSE(format.isImageFormat());
    EXPECT_NE(format.fontWeight(), QFont::Bold);
}

TEST(LogFormTest, OpensScrolledToTheNewestLines) {
    TLogForm form(nullptr, LogKind::Events);
    // 300 lines make the document taller than the view, so the scroll bar has a range;
    // processEvents lets the layout set that range before it is read.
    form.AddLines(QStringList(300, QStringLiteral("[9:00:00] 對方已連線")));
    form.show();
    QApplication::processEvents();
    const QScrollBar* bar = View(form).verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST(LogFormTest, ViewerIsAFixedReadOnlyUnwrappedView) {
    TLogForm form(nullptr, LogKind::Events);
    // Equal minimum and maximum sizes mean the form cannot be resized.
    EXPECT_EQ(form.minimumSize(), QSize(524, 341));
    EXPECT_EQ(form.maximumSize(), QSize(524, 341));
    QTextEdit& view = View(form);
    EXPECT_TRUE(view.isReadOnly());
    EXPECT_EQ(view.lineWrapMode(), QTextEdit::NoWrap);
    EXPECT_EQ(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(form.findChild<QAction*>(QStringLiteral("Save1"))->text(),
              QStringLiteral("儲存(&S)..."));
    const auto* dialog = form.findChild<QFileDialog*>(QStringLiteral("SaveDialog1"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("儲存"));
    EXPECT_EQ(dialog->nameFilters(),
              QStringList({QStringLiteral("文字文件(*.txt)"), QStringLiteral("所有檔案 (*)")}));
}

TEST(LogFormTest, EachLogHasItsOwnTitle) {
    EXPECT_EQ(TLogForm(nullptr, LogKind::Events).windowTitle(), QStringLiteral("事件記錄"));
    EXPECT_EQ(TLogForm(nullptr, LogKind::Chat).windowTitle(), QStringLiteral("交談記錄"));
}

TEST(LogFormTest, LinesAddedWhileOpenAreShownInTheirColours) {
    TLogForm form(nullptr, LogKind::Chat);
    form.show();
    form.AddLine(QStringLiteral("[10:00:01]  對方> 先走"));
    form.AddLine(QStringLiteral("[10:00:02]  本機> 炮二平五"));
    const std::vector<ShownLine> lines = ShownLines(form);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2].colour, kGreen);
    EXPECT_EQ(lines[3].text, QStringLiteral("[10:00:02]  本機> 炮二平五"));
    EXPECT_EQ(lines[3].colour, kBlue);
    // Two headings plus the two added lines: Lines() and the shown blocks stay in step.
    EXPECT_EQ(form.Lines().size(), 4);
}

// A reader at the end sees new lines come in; one who scrolled back is left reading.
TEST(LogFormTest, OnlyAViewAtItsEndFollowsNewLines) {
    TLogForm form(nullptr, LogKind::Events);
    form.AddLines(QStringList(300, QStringLiteral("[9:00:00] 對方已連線")));
    form.show();
    QApplication::processEvents();
    QScrollBar* bar = View(form).verticalScrollBar();
    form.AddLine(QStringLiteral("[9:00:01] 新的一行"));
    QApplication::processEvents();
    // The bar was at its maximum, so the new line moved it to the new maximum.
    EXPECT_EQ(bar->value(), bar->maximum());

    // Scrolling back to 10 leaves the end, so the next line must not move the view.
    bar->setValue(10);
    form.AddLine(QStringLiteral("[9:00:02] 又一行"));
    QApplication::processEvents();
    EXPECT_EQ(bar->value(), 10);
}

TEST(LogViewerTest, OpensWithoutBlockingAndASecondOpenBringsTheSameViewer) {
    QWidget owner;
    QPointer<TLogForm> first =
        OpenLogViewer(&owner, LogKind::Events, {QStringLiteral("[9:00:00] 等候連線...")});
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isModal());
    // A second open for the same kind returns the existing viewer, and its empty line list does
    // not replace what is shown, as the next check confirms.
    EXPECT_EQ(OpenLogViewer(&owner, LogKind::Events, {}), first.data());
    EXPECT_EQ(first->Lines(), QStringList{QStringLiteral("[9:00:00] 等候連線...")});

    // A different kind gets its own viewer and leaves the first one open.
    TLogForm* chat = OpenLogViewer(&owner, LogKind::Chat, {});
    EXPECT_NE(chat, first.data());
    EXPECT_TRUE(first->isVisible());

    first->close();
    // Flushing deferred deletes shows that closing the viewer deletes it; the next open then has
    // to build a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "a closed viewer is destroyed";
    EXPECT_NE(OpenLogViewer(&owner, LogKind::Events, {}), nullptr);
}

TEST(SuggestedNameTest, IsTheTitleAndTheMinuteOfSaving) {
    const struct {
        const char* title;
        QDateTime when;
        const char* name;
    } cases[] = {
        {"事件記錄", QDateTime(QDate(2026, 12, 13), QTime(9, 4, 59)), "事件記錄-20261213-0904.txt"},
        {"交談記錄", QDateTime(QDate(2027, 1, 2), QTime(23, 59)), "交談記錄-20270102-2359.txt"},
        {"交談記錄", QDateTime(QDate(2026, 6, 30), QTime(0, 0)), "交談記錄-20260630-0000.txt"},
    };
    // Seconds are dropped, so 9:04:59 becomes 0904. The name is the title, then yyyyMMdd, then
    // HHmm, then .txt.
    for (const auto& c : cases)
        EXPECT_EQ(SuggestedLogFileName(QString::fromUtf8(c.title), c.when),
                  QString::fromUtf8(c.name));
}

// The documents folder comes from the user's XDG folder list, written into a private config.
class SaveFolderTest : public ::testing::Test {
  protected:
    // The previous value is saved so the destructor can put it back for later tests.
    SaveFolderTest() : savedConfig_(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    }
    ~SaveFolderTest() override { qputenv("XDG_CONFIG_HOME", savedConfig_); }

    // Writes the XDG user-dirs file that QStandardPaths reads for the documents location. The
    // QFile closes when it goes out of scope, so the write is done before DefaultSaveFolder runs.
    void PointDocumentsAt(const QString& folder) {
        QFile list(config_.filePath(QStringLiteral("user-dirs.dirs")));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write("XDG_DOCUMENTS_DIR=\"" + folder.toUtf8() + "\"\n");
    }

    QTemporaryDir config_;
    QTemporaryDir documents_;
    QByteArray savedConfig_;
};

TEST_F(SaveFolderTest, IsTheDocumentsFolder) {
    PointDocumentsAt(documents_.path());
    EXPECT_EQ(DefaultSaveFolder(), documents_.path());
}

TEST_F(SaveFolderTest, IsHomeWhileThereIsNoDocumentsFolder) {
    PointDocumentsAt(documents_.filePath(QStringLiteral("missing")));
    // The documents entry names a folder that does not exist, so the home folder is used.
    EXPECT_EQ(DefaultSaveFolder(), QDir::homePath());
}

// Saving through the pop-up menu, with the boxes answered in order.
class LogSaveTest : public ::testing::Test {
  protected:
    using Answer = std::function<int(QDialog&)>;

    // Each dialog first has its text recorded if it is a message box, then gets the next queued
    // answer. An empty queue rejects, so an unexpected extra dialog cancels the save instead of
    // waiting.
    LogSaveTest()
        : answerer_([this](QDialog& dialog) {
              if (auto* box = qobject_cast<QMessageBox*>(&dialog)) boxes_.push_back(box->text());
              if (answers_.empty()) return int(QDialog::Rejected);
              const Answer answer = answers_.front();
              // The answer is removed before it runs, so an answer that triggers another dialog
              // sees the rest of the queue.
              answers_.pop_front();
              return answer(dialog);
          }) {
        form_.AddLines({QStringLiteral("[10:00:01]  本機> 你好")});
    }

    static Answer Choose(const QString& path) {
        return [path](QDialog& dialog) {
            EXPECT_TRUE(qobject_cast<QFileDialog*>(&dialog)) << "expected the save dialog";
            // Selecting the path and accepting stands in for the user choosing that file.
            static_cast<QFileDialog&>(dialog).selectFile(path);
            return int(QDialog::Accepted);
        };
    }
    static Answer Press(QMessageBox::StandardButton button) {
        return [button](QDialog& dialog) {
            EXPECT_TRUE(qobject_cast<QMessageBox*>(&dialog)) << "expected a message box";
            // The button's value becomes the dialog result, as if that button were pressed.
            return int(button);
        };
    }

    void Save() { form_.findChild<QAction*>(QStringLiteral("Save1"))->trigger(); }

    static const QByteArray kSaved;
    QTemporaryDir folder_;
    TLogForm form_{nullptr, LogKind::Chat};
    std::deque<Answer> answers_;
    QStringList boxes_;
    // Declared last so answers_ and boxes_ exist before its callback can run, and destroyed first
    // so it never outlives them.
    ScopedModalAnswerer answerer_;
};

// The exact bytes that each successful save of this fixture's one-line chat log must produce,
// compared whole.
const QByteArray LogSaveTest::kSaved = QByteArray::fromHex(
    "a5e6bdcdb04fbffd0d0a"
    "a1d0a1d0a1d0a1d00d0a"
    "5b31303a30303a30315d2020a5bbbef73e20a741a66e0d0a");

TEST_F(LogSaveTest, ANameWithoutExtensionGetsTxt) {
    answers_ = {Choose(folder_.filePath("game"))};
    Save();
    EXPECT_EQ(ReadAll(folder_.filePath("game.txt")), kSaved);
    // The .txt extension is added rather than written beside the bare name, and no question is
    // asked.
    EXPECT_FALSE(QFile::exists(folder_.filePath("game")));
    EXPECT_TRUE(boxes_.isEmpty());
}

TEST_F(LogSaveTest, TheDialogOffersTheTitleAndTimeInTheDocumentsFolder) {
    QString offered;
    QString folder;
    answers_ = {[&](QDialog& dialog) {
        auto& chooser = static_cast<QFileDialog&>(dialog);
        offered = QFileInfo(chooser.selectedFiles().value(0)).fileName();
        folder = chooser.directory().absolutePath();
        // The chooser's offer is read and then rejected, so nothing is written.
        return int(QDialog::Rejected);
    }};
    Save();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^交談記錄-\\d{8}-\\d{4}\\.txt$"))
                    .match(offered)
                    .hasMatch())
        << offered.toStdString();
    EXPECT_EQ(folder, QDir(DefaultSaveFolder()).absolutePath());
}

// Big5 cannot hold every character: the dialog says so and UTF-8 comes first.
TEST_F(LogSaveTest, ALogBig5CannotHoldIsOfferedAsUtf8WithAByteOrderMark) {
    // These characters are outside Big5, so the save has to switch to UTF-8.
    form_.AddLine(QStringLiteral("[10:00:02]  對方> 许银川😀"));
    QString title;
    answers_ = {[&](QDialog& dialog) {
        title = dialog.windowTitle();
        auto& chooser = static_cast<QFileDialog&>(dialog);
        EXPECT_EQ(chooser.selectedNameFilter(), chooser.nameFilters().value(0));
        EXPECT_TRUE(chooser.nameFilters().value(0).startsWith(QStringLiteral("UTF-8")));
        chooser.selectFile(folder_.filePath("chat"));
        return int(QDialog::Accepted);
    }};
    Save();
    EXPECT_TRUE(title.contains(QStringLiteral("UTF-8"))) << title.toStdString();
    const QByteArray bytes = ReadAll(folder_.filePath("chat.txt"));
    // UTF-8 byte order mark, followed by lines ending in CRLF.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.contains(QStringLiteral("许银川😀\r\n").toUtf8()));
    EXPECT_TRUE(bytes.contains(QStringLiteral("本機> 你好\r\n").toUtf8()));

    // A log that fits keeps Big5 and the plain title.
    TLogForm plain{nullptr, LogKind::Events};
    plain.AddLine(QStringLiteral("[9:00:00] 等候連線..."));
    answers_ = {[&](QDialog& dialog) {
        title = dialog.windowTitle();
        return int(QDialog::Rejected);
    }};
    // An event log whose text fits keeps the plain dialog title.
    plain.findChild<QAction*>(QStringLiteral("Save1"))->trigger();
    EXPECT_EQ(title, QStringLiteral("儲存"));
}

// A flood of lines while the viewer is open: it keeps the newest, and says
// how many went before them.
TEST(LogFormTest, AViewerKeepsAtMostTheCapOfLines) {
    TLogForm form(nullptr, LogKind::Events);
    // 25000 lines is meant to exceed kLogLineCap. The oldest lines are dropped and replaced by one
    // notice line at the top.
    for (int i = 0; i < 25000; ++i) form.AddLine(QStringLiteral("[9:00:00] %1").arg(i));
    EXPECT_LE(form.Lines().size(), kLogLineCap);
    EXPECT_EQ(form.Lines().last(), QStringLiteral("[9:00:00] 24999"));
    EXPECT_TRUE(form.Lines().first().contains(QStringLiteral("已略去")));
    // The view is trimmed along with the line list, so its block count matches Lines().
    EXPECT_EQ(View(form).document()->blockCount(), form.Lines().size());
}

TEST_F(LogSaveTest, ANameWithItsOwnExtensionIsKept) {
    answers_ = {Choose(folder_.filePath("game.log"))};
    Save();
    EXPECT_EQ(ReadAll(folder_.filePath("game.log")), kSaved);
}

TEST_F(LogSaveTest, ReplacingAFileAsksOnceAndYesReplacesIt) {
    const QString path = folder_.filePath("game.txt");
    // An empty file at the chosen name, so the save must ask before replacing it.
    QFile(path).open(QIODevice::WriteOnly);
    answers_ = {Choose(path), Press(QMessageBox::Yes)};
    Save();
    EXPECT_EQ(boxes_.size(), 1);
    // The question names the file, and only one box is shown.
    EXPECT_TRUE(boxes_.value(0).contains("game.txt"));
    EXPECT_EQ(ReadAll(path), kSaved);
}

TEST_F(LogSaveTest, NoToReplacingGoesBackToTheDialogAndLeavesTheFile) {
    const QString path = folder_.filePath("game.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("earlier");
    file.close();
    bool dialogShownAgain = false;
    // Choosing "game" becomes game.txt, which exists. After No the file dialog must show again,
    // and the third answer records that it did, then cancels.
    answers_ = {Choose(folder_.filePath("game")), Press(QMessageBox::No), [&](QDialog& dialog) {
                    dialogShownAgain = qobject_cast<QFileDialog*>(&dialog) != nullptr;
                    return int(QDialog::Rejected);
                }};
    Save();
    EXPECT_TRUE(dialogShownAgain);
    EXPECT_EQ(ReadAll(path), "earlier");
}

TEST_F(LogSaveTest, CancellingWritesNothing) {
    answers_ = {[](QDialog&) { return int(QDialog::Rejected); }};
    Save();
    // A cancelled save leaves the folder without even an empty file.
    EXPECT_TRUE(QDir(folder_.path()).isEmpty());
    EXPECT_TRUE(boxes_.isEmpty());
}

TEST_F(LogSaveTest, AFailedSaveShowsAnErrorAndTheViewerStaysOpen) {
    const QString plain = folder_.filePath("plain");
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    form_.show();
    // "plain" is a regular file, so a path beneath it cannot be created and the save fails.
    answers_ = {Choose(plain + "/game.txt"), Press(QMessageBox::Ok)};
    Save();
    ASSERT_EQ(boxes_.size(), 1);
    // The error box names the full path that could not be written.
    EXPECT_TRUE(boxes_.value(0).contains(plain + "/game.txt")) << boxes_.value(0).toStdString();
    EXPECT_TRUE(form_.isVisible());
}

TEST_F(LogSaveTest, AnEmptyEventLogSavesAnEmptyFile) {
    TLogForm events(nullptr, LogKind::Events);
    answers_ = {Choose(folder_.filePath("events"))};
    events.findChild<QAction*>(QStringLiteral("Save1"))->trigger();
    // An event log has no headings, so with no lines the saved file is empty; ReadAll's marker
    // shows whether the file was created at all.
    EXPECT_EQ(ReadAll(folder_.filePath("events.txt")), QByteArray());
}

}  // namespace
}  // namespace tolvan
