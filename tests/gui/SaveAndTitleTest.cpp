// Saving and opening as a newcomer expects it: a save dialog that says 儲存
// and suggests a name, a status line that confirms, a title naming the
// opponent or the record, an opened record's ending, and F2 turning the board.
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "main/BoardMarks.h"
#include "main/MoveListPanel.h"
#include "main/review/GameReview.h"
#include "record/RecordReader.h"
#include "shell/Settings.h"
#include "shell/WindowScale.h"
#include "table/RecordName.h"
#include "tests/gui/LinkedForms.h"

namespace tolvan::testing {
namespace {

// Builds a record holding only the Red, Black and Date tags whose arguments are non-null. A null
// argument leaves the tag out entirely, while "?" sets it; the cases below expect both to give the
// same default name.
GameRecord Named(const char* red, const char* black, const char* date) {
    GameRecord record;
    if (red) SetTag(record, "Red", red);
    if (black) SetTag(record, "Black", black);
    if (date) SetTag(record, "Date", date);
    return record;
}

// The expected names join red, black and the day with dashes, with the dots dropped from a full
// date. Missing or "?" tags fall back to 紅方, 綠方 and the given day, as does a date not written out
// in full. Slashes, tabs and characters such as colon, star and question mark come out as
// underscores, a Red of just ".." is replaced by 紅方, and a 100-character name keeps 32 characters.
TEST(RecordName, NamesThePlayersAndTheDayAndNothingAFileSystemMisreads) {
    // The day is passed in, so the expected names never depend on the clock; it is used only where
    // the record's Date tag gives none.
    const QDate today(2026, 12, 13);
    const struct {
        GameRecord record;
        QString name;
    } cases[] = {
        {Named("chen", "192.0.2.10", "2026.03.04"), QStringLiteral("chen-192.0.2.10-20260304.pgn")},
        {Named(nullptr, nullptr, nullptr), QStringLiteral("紅方-綠方-20261213.pgn")},
        {Named("?", "?", "????.??.??"), QStringLiteral("紅方-綠方-20261213.pgn")},
        {Named("../../etc/x", "a\tb:c*?", "2026.1.1"),
         QStringLiteral("_.._etc_x-a_b_c__-20261213.pgn")},
        {Named("..", "電腦 (Fairy-Stockfish 第 1 級)", nullptr),
         QStringLiteral("紅方-電腦 (Fairy-Stockfish 第 1 級)-20261213.pgn")},
        {Named(std::string(100, 'x').c_str(), "b", nullptr),
         QString(32, QLatin1Char('x')) + QStringLiteral("-b-20261213.pgn")},
    };
    // Each case is independent: SuggestedRecordName is given the record and the fixed day, and
    // nothing else.
    for (const auto& c : cases) EXPECT_EQ(SuggestedRecordName(c.record, today), c.name);
}

// A kept game is told apart in the folder by its day, its time and its opponent.
TEST(RecordName, AGameIsKeptUnderItsDayTimeAndOpponent) {
    // Each stem is yyyyMMdd-HHmmss followed by the cleaned opponent. The colons of an address
    // become underscores, "../" shrinks to one underscore, and spaces and brackets stay. An empty
    // or blank "?" opponent leaves only the time stamp, with no trailing dash.
    const QDateTime started(QDate(2026, 12, 14), QTime(14, 5, 9));
    const struct {
        QString opponent;
        QString stem;
    } cases[] = {
        {QStringLiteral("192.0.2.10"), QStringLiteral("20261214-140509-192.0.2.10")},
        {QStringLiteral("Fairy-Stockfish 14 (等級 3)"),
         QStringLiteral("20261214-140509-Fairy-Stockfish 14 (等級 3)")},
        {QStringLiteral("fe80::1"), QStringLiteral("20261214-140509-fe80__1")},
        {QStringLiteral("../x"), QStringLiteral("20261214-140509-_x")},
        {QString(), QStringLiteral("20261214-140509")},
        {QStringLiteral(" ? "), QStringLiteral("20261214-140509")},
    };
    // The opponent is streamed on failure so that the failing case names itself.
    for (const auto& c : cases)
        EXPECT_EQ(GameFileStem(started, c.opponent), c.stem) << c.opponent.toStdString();
}

// A long name keeps whole words and whole bracketed parts: no "(" is left open.
TEST(RecordName, ALongNameIsCutBetweenWordsAndBracketedParts) {
    // The cut keeps at most 32 characters and backs off to a space or hyphen. For example, "Player
    // One Two Three Four Five" is 30 characters and adding " Six" would make 34, so " Six" goes. A
    // bracketed part is kept whole or dropped, so "(" followed by 40 x's loses both brackets and
    // keeps 31 x's.
    const struct {
        QString red;
        QString kept;
    } cases[] = {
        {QStringLiteral("陳大文 (Fairy-Stockfish 第 10 級, 每步 5 秒)"), QStringLiteral("陳大文")},
        {QStringLiteral("Player One (Fairy-Stockfish) Two Three"),
         QStringLiteral("Player One (Fairy-Stockfish) Two")},
        {QStringLiteral("Player One Two Three Four Five Six"),
         QStringLiteral("Player One Two Three Four Five")},
        {QString(20, QChar(0x8c61)) + QString(20, QChar(0x68cb)),
         QString(20, QChar(0x8c61)) + QString(12, QChar(0x68cb))},
        {QStringLiteral("Christopher-Alexander-Montgomery-Smith"),
         QStringLiteral("Christopher-Alexander-Montgomery")},
        {QStringLiteral("(") + QString(40, QLatin1Char('x')) + QStringLiteral(")"),
         QString(31, QLatin1Char('x'))},
    };
    // Only Red is set, so every expected name ends in the default 綠方 and the fixed day.
    for (const auto& c : cases) {
        GameRecord record;
        SetTag(record, "Red", c.red.toStdString());
        EXPECT_EQ(SuggestedRecordName(record, QDate(2026, 12, 13)),
                  c.kept + QStringLiteral("-綠方-20261213.pgn"))
            << c.red.toStdString();
    }
}

// Adds nothing to LinkedForms; it only gives these tests their own suite name.
class SaveAndTitle : public LinkedForms {};

TEST_F(SaveAndTitle, TheSaveDialogSaysSaveSuggestsANameAndTheSaveIsConfirmed) {
    Link();
    // Both copies link over the loopback, so each names the other as 127.0.0.1.
    EXPECT_EQ(a->windowTitle(), QStringLiteral("Tolvan — 對 127.0.0.1"));
    EXPECT_EQ(b->windowTitle(), QStringLiteral("Tolvan — 對 127.0.0.1"));
    StartGame(0, 0);
    // One move is played so that the saved record has moves as well as an ending.
    Move(*a, *b, {8, 8}, {5, 8});
    // Yes is queued for the box that the surrender click raises.
    Answer(Yes);
    b->Buttons().SurrenderButtonClick();
    // The wait is on a, the copy that learns of b's surrender over the link.
    ASSERT_TRUE(WaitUntil([&] { return !a->CurrentMatch().GameRunning(); }));

    // The process id in the name keeps parallel runs from writing the same temporary file.
    const QString path = QDir::temp().filePath(
        QStringLiteral("tolvan-save-%1.pgn").arg(QCoreApplication::applicationPid()));
    QString suggested, button;
    bool saving = false;
    // The answerer notes whether the dialog opened for saving, what its accept button says and
    // which file it suggests. It then points the dialog at path and accepts. The static_cast
    // assumes the first dialog shown is the file chooser.
    Answer([&](QDialog& dialog) {
        auto& chooser = static_cast<QFileDialog&>(dialog);
        saving = chooser.acceptMode() == QFileDialog::AcceptSave;
        button = chooser.labelText(QFileDialog::Accept);
        suggested = QFileInfo(chooser.selectedFiles().value(0)).fileName();
        chooser.selectFile(path);
        return int(QDialog::Accepted);
    });
    a->Review().SaveRecord1Click();
    EXPECT_TRUE(saving);
    EXPECT_EQ(button, QStringLiteral("儲存"));
    // The suggestion has the same red-black-day shape as SuggestedRecordName, with the peer's
    // address as the opponent and today's date.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    EXPECT_TRUE(suggested.endsWith(QStringLiteral("-127.0.0.1-") + today + QStringLiteral(".pgn")))
        << suggested.toStdString();
    // The status line confirms the save with the file name only, not the full path.
    EXPECT_EQ(ComputerChatLabel(a)->text(),
              QStringLiteral("棋譜已儲存：") + QFileInfo(path).fileName());

    // The record keeps how the game ended; opened, it says so under the moves.
    ASSERT_TRUE(a->Review().OpenRecordFile(path));
    // The file is removed as soon as it is opened; the checks below read what the window loaded.
    QFile::remove(path);
    // The last row of the move list holds the ending. The surrender kept in the file comes back as
    // a red win.
    EXPECT_EQ(MoveList(a)->Cell(MoveList(a)->Rows() - 1, 0), QStringLiteral("紅勝：綠方認輸"));
    // While linked, the title names the opponent and then the opened record.
    EXPECT_EQ(a->windowTitle(),
              QStringLiteral("Tolvan — 對 127.0.0.1 — ") + QFileInfo(path).fileName());
    // Destroying b ends the link; once a notices, its title keeps only the record's name.
    b.reset();
    ASSERT_TRUE(WaitUntil([&] { return !a->table().Linked(); }));
    EXPECT_EQ(a->windowTitle(), QStringLiteral("Tolvan — ") + QFileInfo(path).fileName());
}

// Every case overwrites the same file and reopens it in the same window. A Termination that
// already names the winner is shown as it stands, and one that does not is prefixed with the
// winner. "normal" shows only 和局, and with no Termination only the result's own text is shown.
TEST_F(SaveAndTitle, AnOpenedRecordSaysItsEndingWhereItHasOne) {
    // A single unlinked window is enough to open records.
    a = std::make_unique<TMainForm>(Options(cuesA, 0));
    const QString dir = QDir::temp().filePath(
        QStringLiteral("tolvan-ending-%1").arg(QCoreApplication::applicationPid()));
    QDir().mkpath(dir);
    const struct {
        const char* tags;
        const char* result;
        QString shown;
    } cases[] = {
        {"[Termination \"紅勝：將死\"]", "1-0", QStringLiteral("紅勝：將死")},
        {"[Termination \"紅方認輸\"]", "0-1", QStringLiteral("綠勝：紅方認輸")},
        {"[Termination \"normal\"]", "1/2-1/2", QStringLiteral("和局")},
        {"", "1-0", QStringLiteral("紅勝")},
    };
    for (const auto& c : cases) {
        QFile file(dir + QStringLiteral("/r.pgn"));
        // Truncate stops a shorter later case from keeping the tail of an earlier one.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(c.tags) + "\n\n1. h2e2 h9g7 " + c.result + "\n");
        file.close();
        ASSERT_TRUE(a->Review().OpenRecordFile(file.fileName()));
        EXPECT_EQ(MoveList(a)->Cell(MoveList(a)->Rows() - 1, 0), c.shown) << c.tags;
    }
    QDir(dir).removeRecursively();
}

// The test turns the board once during the game, then after the game has ended, then once more
// before a new game starts.
TEST_F(SaveAndTitle, F2TurnsTheBoardBetweenGamesOnly) {
    Link();
    StartGame(0, 0);
    Move(*a, *b, {8, 8}, {5, 8});  // 炮二平五
    // While the game runs, the turn is refused and the reason goes to the status line.
    a->Review().TurnBoard();
    EXPECT_FALSE(a->Review().BoardTurned()) << "a game keeps the player's side at the bottom";
    EXPECT_EQ(ComputerChatLabel(a)->text(), QStringLiteral("對局中不能翻轉棋盤"));

    Answer(Yes);
    a->Buttons().SurrenderButtonClick();
    // a surrendered, so the wait is on b, the copy told over the link.
    ASSERT_TRUE(WaitUntil([&] { return !b->CurrentMatch().GameRunning(); }));
    a->Review().TurnBoard();
    EXPECT_TRUE(a->Review().BoardTurned());
    // Turning mirrors both axes. The cannon that moved to {5,8} shows at {5,3} (11-8=3), and the
    // last move {8,8}→{5,8} becomes {2,3}→{5,3} (10-8=2).
    EXPECT_NE(ImageAt(*a, {5, 3}), nullptr) << "red's cannon seen from green's side";
    EXPECT_EQ(ImageAt(*a, {5, 8}), nullptr);
    EXPECT_EQ(*Marks(a)->LastMove(), (tolvan::Move{{2, 3}, {5, 3}}));
    // A second turn puts the board back the way it was.
    a->Review().TurnBoard();
    EXPECT_NE(ImageAt(*a, {5, 8}), nullptr);

    // The board is left turned before the next game so the check below shows that starting a game
    // undoes it.
    a->Review().TurnBoard();
    StartGame(0, 0);
    EXPECT_FALSE(a->Review().BoardTurned()) << "a new game undoes the turn";
}

// 選項 → 視窗大小 keeps the size for the next start, offering a restart only
// when nothing would be cut; a size the settings file should not hold is 100 %.
TEST_F(SaveAndTitle, TheWindowSizeIsKeptForTheNextStart) {
    // A lone window is used, because a link changes whether a restart is offered.
    a = std::make_unique<TMainForm>(Options(cuesA, 0));
    const QMenu* sizes = a->findChild<QMenu*>(QStringLiteral("WindowSize1"));
    ASSERT_NE(sizes, nullptr);
    QStringList items;
    for (const QAction* item : sizes->actions()) items << item->text();
    // Four sizes are offered, and with no saved size 100 % starts checked.
    EXPECT_EQ(items, (QStringList{"100 %", "125 %", "150 %", "200 %"}));
    EXPECT_TRUE(sizes->actions().first()->isChecked());

    // No is queued, so the offered restart is declined, yet the new size is still saved and
    // announced.
    Answer(No);  // no restart now
    sizes->actions()[2]->trigger();
    EXPECT_EQ(Settings().WindowScale(), 150);
    EXPECT_EQ(boxesShown, 1) << "a restart is offered with nothing running";
    EXPECT_EQ(ComputerChatLabel(a)->text(), QStringLiteral("視窗大小 150 % 將在重新啟動後套用"));
    EXPECT_TRUE(sizes->actions()[2]->isChecked());

    // Values that are not numbers, or are not offered sizes, all read back as 100.
    for (const char* kept : {"37", "abc", "", "1000"}) {
        WriteSetting(kSettingsKey, QStringLiteral("WindowScale"), QString::fromLatin1(kept));
        EXPECT_EQ(Settings().WindowScale(), 100) << kept;
    }
    WriteSetting(kSettingsKey, QStringLiteral("WindowScale"), QStringLiteral("200"));
    // ApplyWindowScale returns the percentage it applied and sets the factor to that divided by
    // 100, so 200 gives "2". It returns 0 when the variable is already set.
    qunsetenv("QT_SCALE_FACTOR");
    EXPECT_EQ(ApplyWindowScale(), 200);
    EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), QByteArray("2"));
    EXPECT_EQ(ApplyWindowScale(), 0) << "a factor already chosen is left alone";
    qunsetenv("QT_SCALE_FACTOR");
}

// A restart starts a copy that reads the new size: the factor this copy put
// in its environment is not handed down, the player's own is.
TEST_F(SaveAndTitle, ARestartReadsTheSizeAfresh) {
    // Given what ApplyWindowScale returned, UndoWindowScale removes a factor this process set, so
    // a restarted copy reads the setting afresh.
    qunsetenv("QT_SCALE_FACTOR");
    WriteSetting(kSettingsKey, QStringLiteral("WindowScale"), QStringLiteral("125"));
    UndoWindowScale(ApplyWindowScale());
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));

    // When the player's own factor is already set, ApplyWindowScale returns 0 and the undo leaves
    // "3" in place.
    qputenv("QT_SCALE_FACTOR", "3");
    UndoWindowScale(ApplyWindowScale());
    EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), QByteArray("3"));
    qunsetenv("QT_SCALE_FACTOR");
}

// The copy that follows a restart is started by main once this one has
// ended; waiting now, it waits again.
TEST_F(SaveAndTitle, ARestartIsLeftToTheEndAndWaitsAgainIfWaiting) {
    // Listening puts the table in the waiting state, so the restart keeps "/w" to wait again.
    a = std::make_unique<TMainForm>(Options(cuesA, 0));
    a->Connection().StartListening();
    ASSERT_TRUE(a->table().Waiting());
    Answer(Yes);
    WindowSize(a, 150)->trigger();
    // The restart is not run here; only the arguments for it are stored.
    ASSERT_TRUE(a->RestartArguments().has_value());
    EXPECT_EQ(*a->RestartArguments(), QStringList{QStringLiteral("/w")});
}

// While linked, the size is still saved, but no restart box is shown and the link stays up.
TEST_F(SaveAndTitle, AGameOnTheLinkIsNotCutForANewWindowSize) {
    Link();
    WindowSize(a, 125)->trigger();
    EXPECT_EQ(Settings().WindowScale(), 125);
    EXPECT_EQ(boxesShown, 0) << "no restart offered while linked";
    EXPECT_TRUE(a->table().Linked());
}

}  // namespace
}  // namespace tolvan::testing
