// The held game on disk, seen from the windows: a copy started again over
// its file holds the game and goes on with it when its peer dials; a file
// that is broken or out of time is removed with one line in the event log,
// and one that cannot be read is left where it is with one line; a lock left
// by a copy that is gone does not stop the next; a folder that cannot be
// written still gives its game; a player who leaves on purpose tells the
// peer whether the game is held.
#include <sys/stat.h>

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "match/HeldGameFile.h"
#include "rules/Setup.h"
#include "tests/gui/AsOtherUser.h"
#include "tests/gui/LinkedForms.h"
#include "tests/gui/RawPeer.h"
#include "tests/gui/WatchedFifo.h"

namespace tolvan::testing {
namespace {

constexpr qint64 kWallStart = 1797158400000;  // any wall-clock time
constexpr qint64 kMinute = 60 * 1000;
const QString kHeld = QStringLiteral("連線中斷，對局已保留");
const QString kResumed = QStringLiteral("對局已恢復");
const QString kLeftHolding = QStringLiteral("對方已離開，對局已保留，對方會回來");
const QString kLeftNotHolding = QStringLiteral("對方已離開，對局未保留");

QString Logged(const QString& text) {
    return QStringLiteral("[09:30:00] ") + text;
}

bool Says(const TMainForm& form, const QString& text) {
    return form.EventLog().contains(Logged(text));
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Moves in the held game's file; -1 when there is no readable one.
int MovesOnFile(const QString& path) {
    const QByteArray bytes = FileBytes(path);
    const auto stored = ReadHeldGameText(std::string_view(bytes.constData(), bytes.size()));
    return stored ? static_cast<int>(stored->game.moves.size()) : -1;
}

int HeldTimerLeft(TMainForm& form) {
    auto* timer = form.findChild<QTimer*>(QStringLiteral("HeldGameTimer"));
    return timer && timer->isActive() ? timer->remainingTime() : -1;
}

class HeldOnDisk : public LinkedForms {
  protected:
    void SetUp() override {
        LinkedForms::SetUp();
        ASSERT_TRUE(files_.isValid());
    }

    QString PathOf(const char* copy) const { return files_.filePath(QString::fromLatin1(copy)); }
    QString Folder() const { return files_.path(); }

    MainFormOptions WithFile(MainFormOptions options, const char* copy) {
        options.heldGamePath = PathOf(copy);
        options.wallMs = [this] { return wallMs; };
        return options;
    }

    // `a` waits on `port` (0: any free one); returns the port.
    std::uint16_t WaitWithFile(std::uint16_t port) {
        a = std::make_unique<TMainForm>(
            WithFile(Options(cuesA, port, {QStringLiteral("/w")}), "a"));
        return a->table().Link().Server().LocalPort();
    }

    void LinkWithFiles() {
        const std::uint16_t port = WaitWithFile(0);
        ASSERT_NE(port, 0);
        b = std::make_unique<TMainForm>(WithFile(Options(cuesB, port), "b"));
        Dial(*b);
        ASSERT_TRUE(WaitUntil([&] { return a->table().Linked() && b->table().Linked(); }));
        Timer1(a)->setInterval(24 * 3600 * 1000);
        Timer1(b)->setInterval(24 * 3600 * 1000);
    }

    qint64 wallMs = kWallStart;

  private:
    QTemporaryDir files_;
};

// What a killed copy leaves: the file as written after its last move.
TEST_F(HeldOnDisk, ACopyStartedAgainOverItsFileGoesOnWithTheGameWhenThePeerDials) {
    LinkWithFiles();
    StartGame(1, 0);
    Move(*a, *b, {8, 8}, {5, 8});
    Move(*b, *a, {2, 8}, {5, 8});
    ASSERT_TRUE(WaitUntil([&] { return MovesOnFile(PathOf("a")) == 2; }));
    ASSERT_TRUE(WaitUntil([&] { return MovesOnFile(PathOf("b")) == 2; }));
    const QByteArray lastWrite = FileBytes(PathOf("a"));
    const Board aBoard = a->Game().board;
    const std::uint16_t port = a->table().Link().Server().LocalPort();

    a.reset();
    ASSERT_TRUE(WaitUntil([&] { return Says(*b, kHeld); }));
    WriteFile(PathOf("a"), lastWrite);
    wallMs += 4 * kMinute;
    WaitWithFile(port);
    EXPECT_TRUE(Says(*a, kHeld));
    ASSERT_TRUE(a->CurrentMatch().Held());
    EXPECT_EQ(a->Game().board, aBoard) << "the held position is shown";
    EXPECT_EQ(a->CurrentMatch().Held()->untilMs, clockMs + 6 * kMinute) << "ten from the write";
    EXPECT_GT(HeldTimerLeft(*a), 0);

    Dial(*b);
    ASSERT_TRUE(WaitUntil([&] { return Says(*a, kResumed) && Says(*b, kResumed); }));
    EXPECT_EQ(a->Game().board, aBoard);
    EXPECT_EQ(b->Game().board, HalfTurned(aBoard));
    EXPECT_TRUE(a->MyTurn());
    Move(*a, *b, {8, 10}, {7, 8});
    EXPECT_TRUE(b->MyTurn());
    ASSERT_TRUE(WaitUntil([&] { return MovesOnFile(PathOf("a")) == 3; }));

    // The game's end removes both files.
    Answer(Yes);
    b->Buttons().SurrenderButtonClick();
    ASSERT_TRUE(WaitUntil([&] { return !a->CurrentMatch().GameRunning(); }));
    EXPECT_FALSE(QFile::exists(PathOf("a")));
    EXPECT_FALSE(QFile::exists(PathOf("b")));
}

// Every lamp that lights on a shown window, in order: one lit and put out
// again within a single call is caught too.
class LampWatch : public QObject {
  public:
    explicit LampWatch(TMainForm& form) {
        for (QWidget* lamp : {GrayBulbImage(form), RedBulbImage(form), GreenBulbImage(form)})
            lamp->installEventFilter(this);
    }
    QStringList lit;

  protected:
    bool eventFilter(QObject* lamp, QEvent* event) override {
        if (event->type() == QEvent::Show) lit.append(lamp->objectName());
        return false;
    }
};

// Green to move in the held game: from the moment a copy started again takes
// it up, through the peer's call, to the game going on, no lamp but the
// gray one and then green's lights, on either window.
TEST_F(HeldOnDisk, AResumedGameLightsOnlyTheLampOfTheSideToMove) {
    LinkWithFiles();
    StartGame(1, 0);
    Move(*a, *b, {8, 8}, {5, 8});
    ASSERT_TRUE(WaitUntil([&] { return MovesOnFile(PathOf("a")) == 1; }));
    ASSERT_TRUE(WaitUntil([&] { return MovesOnFile(PathOf("b")) == 1; }));
    const QByteArray lastWrite = FileBytes(PathOf("a"));
    const std::uint16_t port = a->table().Link().Server().LocalPort();
    a.reset();
    ASSERT_TRUE(WaitUntil([&] { return Says(*b, kHeld); }));
    WriteFile(PathOf("a"), lastWrite);
    WaitWithFile(port);
    ASSERT_TRUE(a->CurrentMatch().Held());

    LampWatch lampsA(*a), lampsB(*b);
    a->show();
    b->show();
    Dial(*b);
    ASSERT_TRUE(WaitUntil([&] { return Says(*a, kResumed) && Says(*b, kResumed); }));
    EXPECT_EQ(lampsA.lit, QStringList({"GrayBulbImage", "GreenBulbImage"}));
    EXPECT_EQ(lampsB.lit, QStringList({"GrayBulbImage", "GreenBulbImage"}));
    EXPECT_EQ(TurnLabel(a)->text(), QStringLiteral("等對方走"));
    EXPECT_EQ(TurnLabel(b)->text(), QStringLiteral("輪到你走"));
}

// A game of green's side before the first move, written at `savedMs`.
QByteArray HeldFile(qint64 savedMs) {
    HeldGame game;
    game.id = 0x0123456789abcdef;
    game.start.mySide = kGreenSide;
    SetUpBoard(game.start.board, SetupSide::Green, 0);
    game.position = game.start;
    game.moveTimeLimit = 60;
    return QByteArray::fromStdString(HeldGameText(game, savedMs));
}

struct StartupFile {
    const char* name;
    QByteArray bytes;
    bool held;
    QString logged;  // the one event line it leaves, or what it begins with
};

class StartingOver : public HeldOnDisk, public ::testing::WithParamInterface<StartupFile> {};

TEST_P(StartingOver, AFileIsHeldOnlyWhileItIsSoundAndInTime) {
    const StartupFile& file = GetParam();
    WriteFile(PathOf("a"), file.bytes);
    a = std::make_unique<TMainForm>(WithFile(Options(cuesA, 0), "a"));
    EXPECT_EQ(a->CurrentMatch().Held().has_value(), file.held);
    EXPECT_EQ(QFile::exists(PathOf("a")), file.held) << "what is not held is removed";
    ASSERT_EQ(a->EventLog().size(), 1) << a->EventLog().join('\n').toStdString();
    EXPECT_TRUE(a->EventLog().front().startsWith(Logged(file.logged)))
        << a->EventLog().front().toStdString();
    EXPECT_EQ(HeldTimerLeft(*a) > 0, file.held);
}

const QString kBroken = QStringLiteral("保留的對局檔案有誤，已刪除：");
const QString kExpired = QStringLiteral("保留的對局已逾時");

INSTANTIATE_TEST_SUITE_P(
    HeldOnDisk, StartingOver,
    ::testing::Values(
        StartupFile{"WrittenAMinuteAgo", HeldFile(kWallStart - kMinute), true, kHeld},
        StartupFile{"Garbage", QByteArray("\x00\xff garbage\n", 11), false, kBroken},
        StartupFile{"CutOff", HeldFile(kWallStart).chopped(5), false, kBroken},
        StartupFile{"TooLong", HeldFile(kWallStart) + QByteArray(2 * 1024 * 1024, '\n'), false,
                    kBroken},
        StartupFile{"TenMinutesOld", HeldFile(kWallStart - 10 * kMinute), false, kExpired},
        // The clock was set back since the write: not out of time.
        StartupFile{"FromTheFuture", HeldFile(kWallStart + 1000), true, kHeld},
        StartupFile{"FromAnHourAhead", HeldFile(kWallStart + 60 * kMinute), true, kHeld}),
    [](const auto& info) { return std::string(info.param.name); });

// In the file's place, something that cannot be read: not a broken file, so
// it is left where it is, the event log says why, and nothing waits on it.
enum class Unreadable { Folder, Pipe, OtherUsersFile };

struct UnreadablePlace {
    const char* name;
    Unreadable kind;
    QString reason;
};

class LeftInPlace : public HeldOnDisk, public ::testing::WithParamInterface<UnreadablePlace> {};

TEST_P(LeftInPlace, WhatCannotBeReadIsLeftWhereItIsWithOneLine) {
    const UnreadablePlace& place = GetParam();
    const QString path = PathOf("a");
    std::unique_ptr<WatchedFifo> pipe;
    switch (place.kind) {
        case Unreadable::Folder:
            ASSERT_TRUE(QDir().mkdir(path));
            break;
        case Unreadable::Pipe:
            pipe = std::make_unique<WatchedFifo>(path);
            ASSERT_TRUE(pipe->Made());
            break;
        case Unreadable::OtherUsersFile:
            WriteFile(path, HeldFile(kWallStart - kMinute));
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
            // The folder is everyone's: only the file is out of reach.
            ASSERT_EQ(::chmod(QFile::encodeName(Folder()).constData(), 0777), 0);
            break;
    }
    {
        std::optional<AsOtherUser> other;
        if (place.kind == Unreadable::OtherUsersFile) other.emplace();
        a = std::make_unique<TMainForm>(WithFile(Options(cuesA, 0), "a"));
    }
    EXPECT_FALSE(a->CurrentMatch().Held());
    EXPECT_TRUE(QFileInfo::exists(path)) << "left where it is";
    EXPECT_EQ(a->EventLog(),
              QStringList{
                  Logged(QStringLiteral("無法讀取保留的對局檔案，檔案留在原處：") + place.reason)});
    if (pipe) {
        EXPECT_FALSE(pipe->Waited()) << "the FIFO was opened without waiting for a writer";
    }
}

INSTANTIATE_TEST_SUITE_P(
    HeldOnDisk, LeftInPlace,
    ::testing::Values(UnreadablePlace{"Folder", Unreadable::Folder,
                                      QStringLiteral("這是資料夾，不是檔案")},
                      UnreadablePlace{"Pipe", Unreadable::Pipe,
                                      QStringLiteral("這不是一般的檔案（是具名管道、裝置之類）")},
                      UnreadablePlace{"OtherUsersFile", Unreadable::OtherUsersFile,
                                      QStringLiteral("沒有讀取這個檔案的權限")}),
    [](const auto& info) { return std::string(info.param.name); });

// The lock beside the file names the copy that keeps it only while that copy
// runs: one left empty or garbled (a power cut right after a start) is taken
// over, and holds the next copy off in turn. One that cannot be a lock at all
// (a FIFO) is not waited on: the game is read, and kept in memory only.
struct LeftLock {
    const char* name;
    std::optional<QByteArray> bytes;  // none: a FIFO
    QString secondLine;               // after kHeld, what it begins with; empty: none
};

class LockLeftBehind : public HeldOnDisk, public ::testing::WithParamInterface<LeftLock> {};

TEST_P(LockLeftBehind, DoesNotTurnTheHeldGameOff) {
    const LeftLock& lock = GetParam();
    WriteFile(PathOf("a"), HeldFile(kWallStart - kMinute));
    const QString lockPath = PathOf("a") + QStringLiteral(".lock");
    std::unique_ptr<WatchedFifo> pipe;
    if (lock.bytes) {
        WriteFile(lockPath, *lock.bytes);
    } else {
        pipe = std::make_unique<WatchedFifo>(lockPath);
        ASSERT_TRUE(pipe->Made());
    }
    a = std::make_unique<TMainForm>(WithFile(Options(cuesA, 0), "a"));
    EXPECT_TRUE(a->CurrentMatch().Held());
    const QStringList log = a->EventLog();
    ASSERT_EQ(log.size(), lock.secondLine.isEmpty() ? 1 : 2) << log.join('\n').toStdString();
    EXPECT_EQ(log.front(), Logged(kHeld));
    if (!lock.secondLine.isEmpty()) {
        EXPECT_TRUE(log.back().startsWith(Logged(lock.secondLine))) << log.back().toStdString();
    }
    if (pipe) {
        EXPECT_FALSE(pipe->Waited()) << "the FIFO was opened without waiting for a writer";
        return;
    }
    b = std::make_unique<TMainForm>(WithFile(Options(cuesB, 0), "a"));
    EXPECT_FALSE(b->CurrentMatch().Held()) << "the lock taken over is the first copy's now";
}

INSTANTIATE_TEST_SUITE_P(
    HeldOnDisk, LockLeftBehind,
    ::testing::Values(LeftLock{"Empty", QByteArray(), {}},
                      LeftLock{"Garbled", QByteArray("\xff\xfe garbled\n\n"), {}},
                      LeftLock{"Pipe", std::nullopt, QStringLiteral("無法保存保留的對局：鎖定檔")}),
    [](const auto& info) { return std::string(info.param.name); });

// A data folder this copy cannot write (read-only, or full): no lock can be
// made, yet the held game is read, and the event log says at once that it is
// kept in memory only.
TEST_F(HeldOnDisk, AFolderThatCannotBeWrittenStillGivesItsHeldGame) {
    WriteFile(PathOf("a"), HeldFile(kWallStart - kMinute));
    const QByteArray folder = QFile::encodeName(Folder());
    ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
    {
        AsOtherUser other;
        a = std::make_unique<TMainForm>(WithFile(Options(cuesA, 0), "a"));
    }
    ::chmod(folder.constData(), 0700);
    EXPECT_TRUE(a->CurrentMatch().Held());
    EXPECT_EQ(a->EventLog(),
              (QStringList{Logged(kHeld),
                           Logged(QStringLiteral("無法保存保留的對局：沒有寫入資料夾的權限"))}));
    EXPECT_GT(HeldTimerLeft(*a), 0);
}

// Two copies sharing one data folder: the second keeps its held game in
// memory only, so it never takes up the first one's side of a game.
TEST_F(HeldOnDisk, ASecondCopyWithTheSameFolderLeavesTheFileAlone) {
    WriteFile(PathOf("a"), HeldFile(kWallStart - kMinute));
    a = std::make_unique<TMainForm>(WithFile(Options(cuesA, 0), "a"));
    ASSERT_TRUE(a->CurrentMatch().Held());
    b = std::make_unique<TMainForm>(WithFile(Options(cuesB, 0), "a"));
    EXPECT_FALSE(b->CurrentMatch().Held());
    EXPECT_TRUE(b->EventLog().isEmpty());
    b.reset();
    EXPECT_EQ(MovesOnFile(PathOf("a")), 0) << "still there, and whole";
}

// Leaving on purpose, both ways: a copy that holds the game says so, and the
// peer holds it too; a peer that holds nothing is not waited for.
TEST_F(HeldOnDisk, ThePlayerWhoClosesTheProgramSaysTheGameIsHeldAndWillComeBack) {
    LinkWithFiles();
    StartGame(1, 0);
    Move(*a, *b, {8, 8}, {5, 8});
    b->show();
    Answer(Yes);
    b->Exit1Click();
    EXPECT_FALSE(b->isVisible());
    ASSERT_TRUE(WaitUntil([&] { return Says(*a, kLeftHolding); }));
    EXPECT_FALSE(Says(*a, kHeld));
    EXPECT_TRUE(a->CurrentMatch().Held());
    EXPECT_TRUE(Says(*b, kHeld));
    EXPECT_EQ(MovesOnFile(PathOf("b")), 1) << "the leaver keeps the game on disk";
    EXPECT_EQ(MovesOnFile(PathOf("a")), 1);
}

TEST_F(HeldOnDisk, APeerThatLeavesHoldingNothingIsNotWaitedFor) {
    WaitWithFile(0);
    RawPeer peer;
    peer.ConnectTo(a->table().Link().Server().LocalPort());
    ASSERT_TRUE(WaitUntil([&] { return a->table().Linked(); }));
    peer.Send("ver1.0.3\r\nextnewrule,beat,resume,digest,utf8\r\nrsm\r\n");
    peer.Send("new10\r\ngid0123456789abcdef\r\n");
    ASSERT_TRUE(WaitUntil([&] { return MovesOnFile(PathOf("a")) == 0; }));
    peer.Send("bye\r\n");
    QTest::qWait(50);
    peer.Close();
    ASSERT_TRUE(WaitUntil([&] { return !a->table().Linked(); }));
    EXPECT_TRUE(Says(*a, kLeftNotHolding));
    EXPECT_FALSE(Says(*a, kHeld));
    EXPECT_FALSE(a->CurrentMatch().Held());
    EXPECT_FALSE(QFile::exists(PathOf("a")));
}

// The one line a leaver sends, last before it closes: the id of the game it holds.
TEST_F(HeldOnDisk, HangingUpInAGameSendsTheHeldGamesIdLast) {
    WaitWithFile(0);
    RawPeer peer;
    peer.ConnectTo(a->table().Link().Server().LocalPort());
    ASSERT_TRUE(WaitUntil([&] { return a->table().Linked(); }));
    peer.Send("ver1.0.3\r\nextnewrule,beat,resume,digest,utf8\r\nrsm\r\n");
    peer.Send("new10\r\ngid0123456789abcdef\r\n");
    ASSERT_TRUE(WaitUntil([&] { return MovesOnFile(PathOf("a")) == 0; }));
    Answer(Yes);
    DisconnectButton2(a)->click();
    ASSERT_TRUE(WaitUntil([&] { return peer.PeerClosed(); }));
    EXPECT_TRUE(peer.Received().endsWith("\r\nbye0123456789abcdef\r\n"))
        << peer.Received().toStdString();
    EXPECT_TRUE(a->CurrentMatch().Held());
    EXPECT_EQ(MovesOnFile(PathOf("a")), 0);
}

// A plain peer hears nothing new when the player leaves.
TEST_F(HeldOnDisk, APlainPeerGetsNoLeavingLine) {
    WaitWithFile(0);
    RawPeer peer;
    peer.ConnectTo(a->table().Link().Server().LocalPort());
    ASSERT_TRUE(WaitUntil([&] { return a->table().Linked(); }));
    peer.Send("ver1.0.3\r\n");
    QTest::qWait(50);
    peer.Send("new10\r\n");
    ASSERT_TRUE(WaitUntil([&] { return a->CurrentMatch().GameRunning(); }));
    Answer(Yes);
    DisconnectButton2(a)->click();
    ASSERT_TRUE(WaitUntil([&] { return peer.PeerClosed(); }));
    EXPECT_FALSE(peer.Received().contains("bye"));
    EXPECT_FALSE(QFile::exists(PathOf("a")));
}

}  // namespace
}  // namespace tolvan::testing
