// 檔案 → 最近的棋譜: the records last opened or saved, kept across a restart,
// opened when picked, and a record that is gone taken off the list.
#include <QAction>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include "main/MainMenu.h"
#include "main/RecentRecordsMenu.h"
#include "main/review/GameReview.h"
#include "shell/Modal.h"
#include "tests/gui/FormFixture.h"

namespace tolvan::testing {
namespace {

class RecentRecords : public FormFixture {
  protected:
    void SetUp() override {
        FormFixture::SetUp();
        ASSERT_TRUE(folder_.isValid());
    }

    // A record file of two moves in the test's folder.
    QString Record(const QString& name) {
        const QString path = folder_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Event \"x\"]\n\n1. h2e2 h9g7 *\n");
        return path;
    }

    QMenu* Menu() { return Find<QMenu>(QStringLiteral("RecentRecords1")); }

    QStringList Captions() {
        QStringList captions;
        for (const QAction* item : Menu()->actions()) captions << item->text();
        return captions;
    }

    QStringList boxes;

  private:
    QTemporaryDir folder_;
    ScopedModalAnswerer answerer_{[this](QDialog& box) {
        boxes.append(box.property("text").toString());
        return 0;
    }};
};

TEST_F(RecentRecords, OpenedAndSavedRecordsComeFirstAndStayAfterARestart) {
    TMainForm& form = MakeForm();
    ASSERT_NE(Menu(), nullptr);
    EXPECT_FALSE(Menu()->isEnabled()) << "nothing yet";
    const QString opened = Record(QStringLiteral("a&b.pgn"));
    ASSERT_TRUE(form.Review().OpenRecordFile(opened));
    ASSERT_TRUE(
        form.Review().SaveRecordFile(Record(QStringLiteral("saved.pgn")), RecordFormat::Iccs));
    EXPECT_EQ(Captions(), (QStringList{"&1 saved.pgn", "&2 a&&b.pgn"}));
    ASSERT_TRUE(form.Review().OpenRecordFile(opened));
    EXPECT_EQ(Captions(), (QStringList{"&1 a&&b.pgn", "&2 saved.pgn"})) << "once, at the top";

    MakeForm();
    EXPECT_TRUE(Menu()->isEnabled());
    EXPECT_EQ(Captions(), (QStringList{"&1 a&&b.pgn", "&2 saved.pgn"}));
    EXPECT_EQ(Menu()->actions().front()->toolTip(), opened);
}

TEST_F(RecentRecords, KeepsTheLastTen) {
    TMainForm& form = MakeForm();
    for (int i = 1; i <= 12; ++i)
        ASSERT_TRUE(form.Review().OpenRecordFile(Record(QStringLiteral("%1.pgn").arg(i))));
    const QStringList captions = Captions();
    ASSERT_EQ(captions.size(), 10);
    EXPECT_EQ(captions.front(), "&1 12.pgn");
    EXPECT_EQ(captions.back(), "&0 3.pgn");
    EXPECT_EQ(WithRecentRecord({"b", "a", "c"}, "a", 2), (QStringList{"a", "b"}));
}

TEST_F(RecentRecords, PickingOneOpensItToStepThrough) {
    TMainForm& form = MakeForm();
    ASSERT_TRUE(form.Review().OpenRecordFile(Record(QStringLiteral("one.pgn"))));
    ASSERT_TRUE(form.Review().OpenRecordFile(Record(QStringLiteral("two.pgn"))));
    Menu()->actions().at(1)->trigger();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_TRUE(form.Review().Reviewing());
    EXPECT_TRUE(form.windowTitle().endsWith(QStringLiteral("one.pgn")))
        << form.windowTitle().toStdString();
    EXPECT_EQ(Captions(), (QStringList{"&1 one.pgn", "&2 two.pgn"}));
}

TEST_F(RecentRecords, ARecordThatIsGoneLeavesTheListWithAWordWhy) {
    TMainForm& form = MakeForm();
    const QString gone = Record(QStringLiteral("gone.pgn"));
    ASSERT_TRUE(form.Review().OpenRecordFile(Record(QStringLiteral("kept.pgn"))));
    ASSERT_TRUE(form.Review().OpenRecordFile(gone));
    ASSERT_TRUE(QFile::remove(gone));
    Menu()->actions().front()->trigger();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.front().contains(gone)) << boxes.front().toStdString();
    EXPECT_EQ(Captions(), QStringList{"&1 kept.pgn"});
    MakeForm();
    EXPECT_EQ(Captions(), QStringList{"&1 kept.pgn"}) << "gone from the settings too";
}

}  // namespace
}  // namespace tolvan::testing
