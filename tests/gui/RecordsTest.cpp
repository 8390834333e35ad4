// Following and keeping a game on two linked windows: the move list, the
// marks of the last move, move hints, repetitions, results that stay, the
// game files written as the game goes, and records opened, stepped, saved
// and copied.
#include <QAction>
#include <QButtonGroup>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>

#include "main/BoardMarks.h"
#include "main/MoveListPanel.h"
#include "main/NewGameForm.h"
#include "main/board/BoardView.h"
#include "main/review/GameReview.h"
#include "record/RecordReader.h"
#include "shell/Settings.h"
#include "tests/gui/LinkedForms.h"
#include "tests/gui/WatchedFifo.h"

namespace tolvan::testing {
namespace {

class Records : public LinkedForms {
  protected:
    void StartGame() { LinkedForms::StartGame(0, 0); }

    static QStringList Rows(const TMainForm& form) {
        QStringList rows;
        for (int r = 0; r < MoveList(form)->Rows(); ++r)
            rows << MoveList(form)->Cell(r, 0) + QStringLiteral(" | ") + MoveList(form)->Cell(r, 1);
        return rows;
    }

    static QStringList GameFiles(const QString& folder) {
        return QDir(folder).entryList({QStringLiteral("*.pgn")}, QDir::Files);
    }

    static std::optional<GameRecord> ReadBack(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
        const QByteArray bytes = file.readAll();
        return ReadRecord(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    }
};

TEST_F(Records, BothListsFollowTheGameTheMarksMoveAndBothFilesKeepIt) {
    Link();
    StartGame();
    Move(*a, *b, {2, 8}, {5, 8});   // 炮二平五
    Move(*b, *a, {2, 10}, {3, 8});  // 馬8進7 as green sees it
    const QStringList expected{QStringLiteral("炮八平五 | 馬8進7")};
    ASSERT_TRUE(WaitUntil([&] { return Rows(*a) == expected && Rows(*b) == expected; }))
        << Rows(*a).join("/").toStdString() << " ~ " << Rows(*b).join("/").toStdString();

    // The last move, green's, in each player's own view.
    ASSERT_TRUE(Marks(a)->LastMove().has_value());
    EXPECT_EQ(*Marks(a)->LastMove(), (tolvan::Move{{8, 1}, {7, 3}}));
    EXPECT_EQ(*Marks(b)->LastMove(), (tolvan::Move{{2, 10}, {3, 8}}));

    Answer(Yes);
    b->Buttons().SurrenderButtonClick();
    ASSERT_TRUE(WaitUntil([&] { return !SurrenderButton(a)->isEnabled(); }));
    for (TMainForm* form : {a.get(), b.get()}) {
        ASSERT_TRUE(WaitUntil([&] { return MoveList(form)->Rows() == 2; }));
        EXPECT_EQ(MoveList(form)->Cell(1, 0), QStringLiteral("綠方認輸"));
        EXPECT_EQ(ComputerChatLabel(form)->text(), QStringLiteral("綠方認輸"));
    }

    // Both copies share this test's data folder: two files, the same moves.
    QTest::qWait(50);
    const QString folder = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Tolvan/games");
    ASSERT_EQ(GameFiles(folder).size(), 2);
    // Named by the day, the time and the opponent, both copies here on the loopback.
    const QRegularExpression kept(QStringLiteral("^\\d{8}-\\d{6}-127\\.0\\.0\\.1(-\\d+)?\\.pgn$"));
    for (const QString& name : GameFiles(folder))
        EXPECT_TRUE(kept.match(name).hasMatch()) << name.toStdString();
    const auto first = ReadBack(a->GameFile());
    const auto second = ReadBack(b->GameFile());
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->moves.size(), 2u);
    EXPECT_EQ(first->moves, second->moves);
    EXPECT_EQ(first->result, GameResult::RedWins);

    // Between games, a click on a row shows that position.
    a->Review().ShowPly(1);
    EXPECT_EQ(*Marks(a)->LastMove(), (tolvan::Move{{2, 8}, {5, 8}}));
    EXPECT_EQ(ImageAt(*a, {8, 1})->objectName(), QStringLiteral("gr_c2"))
        << "green's horse is back";
    a->Review().ShowPly(0);
    EXPECT_FALSE(Marks(a)->LastMove().has_value());
    EXPECT_EQ(ImageAt(*a, {2, 8})->objectName().left(3), QStringLiteral("r_4"));
}

TEST_F(Records, HintsShowWhereThePickedUpPieceMayGoUnlessSwitchedOff) {
    Link();
    StartGame();
    a->Board().r_1Click(ImageAt(*a, {2, 10}));  // red's left horse
    EXPECT_EQ(Marks(a)->Hints(), (std::vector<Square>{{1, 8}, {3, 8}}));
    a->Board().r_1Click(ImageAt(*a, {2, 10}));
    EXPECT_TRUE(Marks(a)->Hints().empty()) << "dropped with the pick-up";

    Hints1(a)->setChecked(false);
    a->Board().r_1Click(ImageAt(*a, {2, 10}));
    EXPECT_TRUE(Marks(a)->Hints().empty());
    EXPECT_EQ(ReadSetting(kSettingsKey, QStringLiteral("MoveHints")), QStringLiteral("0"));
}

TEST_F(Records, TheThirdTimeAPositionComesBackBothCopiesSaySo) {
    Link();
    StartGame();
    for (int round = 0; round < 2; ++round) {
        Move(*a, *b, {2, 10}, {3, 8});
        Move(*b, *a, {2, 10}, {3, 8});
        Move(*a, *b, {3, 8}, {2, 10});
        Move(*b, *a, {3, 8}, {2, 10});
    }
    // Two copies of ours also end the game by the repetition rule: nobody
    // checked or chased, so it is a draw.
    for (TMainForm* form : {a.get(), b.get()}) {
        ASSERT_TRUE(WaitUntil([&] { return !form->table().CurrentMatch().GameRunning(); }));
        EXPECT_TRUE(std::any_of(form->EventLog().begin(), form->EventLog().end(),
                                [](const QString& line) { return line.endsWith("重複局面"); }));
        EXPECT_TRUE(MoveList(form)->Cell(3, 1).endsWith(QStringLiteral("(重複局面)")))
            << Rows(*form).join("/").toStdString();
        EXPECT_EQ(ComputerChatLabel(form)->text(), QStringLiteral("和局：循環作和"));
    }
}

class RecordFiles : public FormFixture {
  protected:
    QString Write(const QByteArray& bytes) {
        const QString path = ConfigPath() + QStringLiteral("/record.pgn");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
    QStringList boxes;
    ScopedModalAnswerer answerer_{[this](QDialog& box) {
        boxes << box.property("text").toString();
        return 0;
    }};
};

TEST_F(RecordFiles, AnOpenedRecordIsSteppedSavedAndCopiedAndABadOneIsRefused) {
    TMainForm& form = MakeForm();
    ASSERT_TRUE(form.Review().OpenRecordFile(
        Write("[Game \"Chinese Chess\"]\n1. 炮二平五 馬8進7 2. 馬二進三 車9平8 1-0\n")));
    EXPECT_TRUE(form.Review().Reviewing());
    EXPECT_EQ(form.Review().ShownPly(), 4);
    EXPECT_EQ(MoveList(form)->Cell(2, 0), QStringLiteral("紅勝"));
    form.Review().ShowPly(form.Review().ShownPly() - 1);
    EXPECT_EQ(form.Review().ShownPly(), 3);
    EXPECT_EQ(*Marks(form)->LastMove(), (tolvan::Move{{8, 10}, {7, 8}}));

    // A record with an illegal move: a box names the line, the open record stays.
    EXPECT_FALSE(form.Review().OpenRecordFile(
        Write("[Game \"Chinese Chess\"]\n\n1. 炮二平五 馬8進7\n2. 車一進五\n")));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.last().contains(QStringLiteral("第 4 行"))) << boxes.last().toStdString();
    EXPECT_EQ(form.Review().ShownRecord().moves.size(), 4u);
    EXPECT_FALSE(form.Review().OpenRecordFile(Write(QByteArray("\x00\x01\x02binary", 9))));
    EXPECT_EQ(boxes.size(), 2);

    const QString saved = ConfigPath() + QStringLiteral("/saved.pgn");
    ASSERT_TRUE(form.Review().SaveRecordFile(saved, RecordFormat::Wxf));
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const auto back = ReadRecord(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->moves, form.Review().ShownRecord().moves);

    form.Review().CopyRecord1Click();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("炮二平五")));
}

// A record whose moves fall under the repetition rule says so under its moves,
// alone when the record says no more, beside the record's own result when
// that says something else.
TEST_F(RecordFiles, AnOpenedRecordShowsTheRepetitionVerdictUnderItsMoves) {
    TMainForm& form = MakeForm();
    const QByteArray cycle =
        "1. 馬二進三 馬8進7 2. 馬三退二 馬7退8 "
        "3. 馬二進三 馬8進7 4. 馬三退二 馬7退8 ";
    const struct {
        QByteArray ending;
        QString shown;
    } cases[] = {
        {"*", QStringLiteral("和局：循環作和")},
        {"1/2-1/2", QStringLiteral("和局：循環作和")},
        {"1-0", QStringLiteral("紅勝（依循環規則：和局：循環作和）")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ending.toStdString());
        ASSERT_TRUE(form.Review().OpenRecordFile(
            Write("[Game \"Chinese Chess\"]\n" + cycle + c.ending + "\n")));
        EXPECT_EQ(MoveList(form)->Rows(), 5);
        EXPECT_EQ(MoveList(form)->Cell(4, 0), c.shown);
    }
    // One cycle fewer: no verdict.
    ASSERT_TRUE(form.Review().OpenRecordFile(
        Write("[Game \"Chinese Chess\"]\n1. 馬二進三 馬8進7 2. 馬三退二 馬7退8 *\n")));
    EXPECT_EQ(MoveList(form)->Rows(), 2);
}

// 開啟棋譜 on what is not a file: refused at once with a clear box; the
// window never waits on a FIFO for a writer.
TEST_F(RecordFiles, APipeOrAFolderIsRefusedWithoutWaiting) {
    TMainForm& form = MakeForm();
    const QString pipePath = ConfigPath() + QStringLiteral("/pipe.pgn");
    WatchedFifo pipe(pipePath);
    ASSERT_TRUE(pipe.Made());
    EXPECT_FALSE(form.Review().OpenRecordFile(pipePath));
    EXPECT_FALSE(pipe.Waited()) << "the FIFO was opened without waiting for a writer";
    const QString folder = ConfigPath() + QStringLiteral("/folder.pgn");
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_FALSE(form.Review().OpenRecordFile(folder));
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(
        boxes[0],
        QStringLiteral("無法開啟棋譜 %1\n這不是一般的檔案（是具名管道、裝置之類）").arg(pipePath));
    EXPECT_EQ(boxes[1], QStringLiteral("無法開啟棋譜 %1\n這是資料夾，不是檔案").arg(folder));
    EXPECT_FALSE(form.Review().Reviewing());
}

// A clipboard longer than any record is refused as the clipboard's, judged
// by its size before it is turned into anything.
TEST_F(RecordFiles, AClipboardLargerThanAnyRecordIsRefusedAsTheClipboards) {
    TMainForm& form = MakeForm();
    const QString record = QStringLiteral("[Event \"x\"]\n\n1. h2e2 h9g7 *\n");
    QGuiApplication::clipboard()->setText(
        record + QString(static_cast<qsizetype>(kMaxRecordBytes), QLatin1Char(' ')));
    PasteRecord1(form)->trigger();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], QStringLiteral("剪貼簿的內容太大（超過 512 KB），不是棋譜。"));
    EXPECT_FALSE(form.Review().Reviewing());
    // Just within the limit, the same record opens.
    QGuiApplication::clipboard()->setText(
        record +
        QString(static_cast<qsizetype>(kMaxRecordBytes) - record.size(), QLatin1Char(' ')));
    PasteRecord1(form)->trigger();
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_TRUE(form.Review().Reviewing());
}

// A pasted record shows its own game: the last game's result banner, check
// ring, last-move marks, suggestion and hint dots all go.
TEST_F(RecordFiles, APastedRecordClearsTheLastGamesBannerAndMarks) {
    TMainForm& form = MakeForm();
    const struct {
        const char* name;
        QString record;
        std::optional<tolvan::Move> lastMove;
    } cases[] = {
        {"with moves", QStringLiteral("[Event \"x\"]\n\n1. h2e2 h9g7 *\n"),
         tolvan::Move{{8, 1}, {7, 3}}},
        {"without moves", QStringLiteral("[Event \"x\"]\n\n*\n"), std::nullopt},
    };
    for (const auto& c : cases) {
        form.Board().ShowResultBanner(QStringLiteral("紅方認輸"));
        Marks(form)->SetLastMove(tolvan::Move{{5, 10}, {5, 9}});
        Marks(form)->SetSuggestion(tolvan::Move{{2, 8}, {5, 8}});
        Marks(form)->SetCheck(Square{5, 1});
        Marks(form)->SetHints({Square{5, 2}});
        QGuiApplication::clipboard()->setText(c.record);
        PasteRecord1(form)->trigger();
        ASSERT_TRUE(form.Review().Reviewing()) << c.name;
        EXPECT_TRUE(ResultBanner(form)->isHidden()) << c.name;
        EXPECT_EQ(Marks(form)->LastMove(), c.lastMove) << c.name;
        EXPECT_FALSE(Marks(form)->Suggestion().has_value()) << c.name;
        EXPECT_FALSE(Marks(form)->Check().has_value()) << c.name;
        EXPECT_TRUE(Marks(form)->Hints().empty()) << c.name;
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('/').toStdString();
}

// The save dialog keeps its three notations first; the fourth entry saves the
// form XBoard loads.
TEST_F(RecordFiles, TheSaveDialogsFourthFilterSavesTheFormXboardLoads) {
    TMainForm& form = MakeForm();
    ASSERT_TRUE(
        form.Review().OpenRecordFile(Write("[Game \"Chinese Chess\"]\n1. 炮二平五 馬8進7 1-0\n")));
    const QString saved = ConfigPath() + QStringLiteral("/for-xboard");
    QStringList filters;
    ScopedModalAnswerer chooser{[&](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        if (!files) return int(QDialog::Rejected);
        filters = files->nameFilters();
        files->selectNameFilter(filters.value(3));
        files->selectFile(saved);
        return int(QDialog::Accepted);
    }};
    form.Review().SaveRecord1Click();
    EXPECT_EQ(filters,
              (QStringList{QStringLiteral("ICCS 棋譜 (*.pgn)"), QStringLiteral("WXF 棋譜 (*.pgn)"),
                           QStringLiteral("中文棋譜 (*.pgn)"),
                           QStringLiteral("XBoard 等程式可讀的 PGN (*.pgn)")}));
    QFile file(saved + QStringLiteral(".pgn"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains("[Variant \"xiangqi\"]\r\n")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("\r\n1. h2e2 h9g7 1-0\r\n")) << bytes.toStdString();
}

TEST_F(RecordFiles, HidingTheListIsKeptForTheNextStart) {
    {
        TMainForm& form = MakeForm();
        MoveList1(form)->setChecked(false);
    }
    TMainForm& again = MakeForm();
    EXPECT_FALSE(MoveList1(again)->isChecked());
    EXPECT_TRUE(MoveList(again)->isHidden());
    EXPECT_EQ(again.centralWidget()->width(), 580);
}

}  // namespace
}  // namespace tolvan::testing
