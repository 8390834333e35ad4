// The held game as a copy keeps it on disk: what is written reads back as
// the same game, and a file that is cut off, too long or wrong in any field
// or move is refused whole.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "match/HeldGameFile.h"
#include "net/Protocol.h"
#include "rules/MakeMove.h"
#include "rules/Setup.h"

namespace tolvan {
namespace {

// A fixed write time, used both as the "saved" field and as the base of the hold-time cases; the
// broken cases that edit "saved 1" depend on it beginning with the digit 1.
constexpr std::int64_t kSaved = 1797158400000;  // any wall-clock time

// Green's copy of a game red started: three moves, green to move.
HeldGame GreensGame() {
    // The position is built by playing each listed move on the start with MakeMove, so the board
    // and the move list agree, as a read requires.
    HeldGame game;
    // Every hex digit appears, so the file's id field is the sixteen lowercase digits
    // "0123456789abcdef" that the id cases edit.
    game.id = 0x0123456789abcdef;
    game.start.mySide = kGreenSide;
    SetUpBoard(game.start.board, SetupSide::Green, 0);
    // Red moves first and green holds this copy, so ownGame is false; after red, green, red it is
    // green's turn, hence myTurn below.
    game.firstToMove = kRedSide;
    game.ownGame = false;
    game.moveTimeLimit = 60;
    game.position = game.start;
    const PlayedMove moves[] = {{{{2, 3}, {5, 3}}, kRedSide, "炮2平5"},
                                {{{8, 8}, {5, 8}}, kGreenSide, "砲八平五"},
                                {{{2, 1}, {3, 3}}, kRedSide, "馬2進3"}};
    for (const PlayedMove& played : moves) {
        MakeMove(game.position.board, played.move);
        game.moves.push_back(played);
    }
    game.myTurn = true;
    return game;
}

// The good file that every broken case starts from. It is built once, before any test runs, from
// GreensGame.
const std::string kGood = HeldGameText(GreensGame(), kSaved);

// Replaces only the first match. If `from` is not in the text, the text comes back unchanged and
// the expectation names the pattern, so a case that edits nothing shows up as a failure rather
// than as a plain good file.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The same, in the line that begins with `line`.
std::string ReplacedInLine(std::string text, const std::string& line, char from, char to) {
    // Searching for "\n" + line matches only at the start of a line. The search for `from` begins
    // just past that newline, and the check makes sure it lands before the line's own end.
    const std::size_t begin = text.find("\n" + line);
    const std::size_t at = text.find(from, begin + 1);
    EXPECT_LT(at, text.find('\n', begin + 1)) << line;
    text[at] = to;
    return text;
}

TEST(HeldGameFile, AWrittenGameReadsBackAsTheSameGame) {
    const HeldGame game = GreensGame();
    UiText why;
    const std::optional<StoredHeldGame> read = ReadHeldGameText(kGood, &why);
    ASSERT_TRUE(read) << why.Filled();
    EXPECT_EQ(read->savedUnixMs, kSaved);
    const HeldGame& back = read->game;
    EXPECT_EQ(back.id, game.id);
    EXPECT_EQ(back.start.board, game.start.board);
    // Only start and moves need to be read back for the position to match: replaying the moves
    // rebuilds it.
    EXPECT_EQ(back.position.board, game.position.board) << "the moves make the position";
    EXPECT_EQ(back.position.mySide, kGreenSide);
    EXPECT_EQ(back.firstToMove, kRedSide);
    EXPECT_TRUE(back.myTurn) << "green is to move after red's second move";
    EXPECT_FALSE(back.ownGame);
    EXPECT_EQ(back.moveTimeLimit, 60);
    ASSERT_EQ(back.moves.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.moves[i].move, game.moves[i].move);
        EXPECT_EQ(back.moves[i].side, game.moves[i].side);
        EXPECT_EQ(back.moves[i].text, game.moves[i].text);
    }
    // Writing the game that was read gives back the exact bytes, so each game has one written
    // form.
    EXPECT_EQ(HeldGameText(back, read->savedUnixMs), kGood);
}

TEST(HeldGameFile, AGameWithoutMovesAndAnEmptyMoveTextReadBack) {
    HeldGame game = GreensGame();
    // Keeps red's first move only, with an empty text. The position is rebuilt from the start so
    // it matches that single move.
    game.moves.resize(1);
    game.moves[0].text.clear();
    game.position = game.start;
    MakeMove(game.position.board, game.moves[0].move);
    ASSERT_TRUE(ReadHeldGameText(HeldGameText(game, kSaved)));
    game.moves.clear();
    game.position = game.start;
    const auto read = ReadHeldGameText(HeldGameText(game, kSaved));
    ASSERT_TRUE(read);
    // The written game still says myTurn from GreensGame, yet the read gives false. Whose turn it
    // is comes from firstToMove and the count of moves, not from the stored flag.
    EXPECT_FALSE(read->game.myTurn) << "red moves first, and this is green's copy";
}

// A peer's move text may be long or hold control bytes; what is written of it reads back.
TEST(HeldGameFile, AMoveTextIsWrittenOnOneLineAndCutBetweenCharacters) {
    HeldGame game = GreensGame();
    game.moves[0].text = "炮2\t平5";
    std::string longText = "a";
    for (int i = 0; i < 40; ++i) longText += "馬";
    game.moves[2].text = longText;
    const auto read = ReadHeldGameText(HeldGameText(game, kSaved));
    ASSERT_TRUE(read);
    // The tab is written as a space, so the text stays on its one line.
    EXPECT_EQ(read->game.moves[0].text, "炮2 平5");
    // Each 馬 is three bytes in UTF-8. The 94 bytes kept are the "a" plus 31 characters (1 + 31 ×
    // 3), so the cut falls between characters, never inside one.
    EXPECT_EQ(read->game.moves[2].text, longText.substr(0, 94)) << "31 whole characters";
}

// Horses out and back, `count` moves, each with the longest text written.
HeldGame LongGame(int count) {
    // The four-move cycle takes one side's horse out, then the other's, then both back. After
    // every fourth move the board is the start again, so any count stays legal. Even i is red,
    // matching firstToMove, and an odd count leaves green to move.
    HeldGame game = GreensGame();
    game.moves.clear();
    game.position = game.start;
    const Move cycle[] = {{{2, 1}, {3, 3}}, {{2, 10}, {3, 8}}, {{3, 3}, {2, 1}}, {{3, 8}, {2, 10}}};
    for (int i = 0; i < count; ++i) {
        const Move move = cycle[i % 4];
        game.moves.push_back(
            {move, i % 2 ? kGreenSide : kRedSide, std::string(kMaxHeldMoveText, 'x')});
        MakeMove(game.position.board, move);
    }
    game.myTurn = count % 2 == 1;
    return game;
}

TEST(HeldGameFile, TheLongestGameThatCanBeHeldReadsBackAndALongerOneDoesNot) {
    // The longest game that may be held, with every move text at its limit, must fit in
    // kMaxHeldGameBytes. One move more is refused.
    const std::string longest = HeldGameText(LongGame(kMaxMoveCount), kSaved);
    EXPECT_LE(longest.size(), kMaxHeldGameBytes);
    UiText why;
    const auto read = ReadHeldGameText(longest, &why);
    ASSERT_TRUE(read) << why.Filled();
    EXPECT_EQ(read->game.moves.size(), static_cast<std::size_t>(kMaxMoveCount));
    EXPECT_FALSE(ReadHeldGameText(HeldGameText(LongGame(kMaxMoveCount + 1), kSaved)));
}

// Green's copy before the first move, with the piece on (fromCol, fromRow) of
// the start moved to the empty point (toCol, toRow).
std::string MovedInStart(int fromCol, int fromRow, int toCol, int toRow) {
    HeldGame game = GreensGame();
    game.moves.clear();
    game.position = game.start;
    game.myTurn = false;
    std::string text = HeldGameText(game, kSaved);
    // The start line holds one character per cell in CellIndex order; adding 7 skips "\nstart ".
    // Swapping a piece with an empty cell moves it there.
    const std::size_t start = text.find("\nstart ") + 7;
    std::swap(text[start + static_cast<std::size_t>(CellIndex(fromCol, fromRow))],
              text[start + static_cast<std::size_t>(CellIndex(toCol, toRow))]);
    return text;
}

// `make` builds the file when the test runs, after kGood exists. `name` becomes the test's name.
struct BrokenFile {
    const char* name;
    std::function<std::string()> make;
};

class Broken : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(Broken, IsRefusedWhole) {
    UiText why;
    // A refused file must also say why: an empty reason fails the case.
    EXPECT_FALSE(ReadHeldGameText(GetParam().make(), &why));
    EXPECT_FALSE(why.Filled().empty());
}

// kGood ends in "end\n", so cutting 4 bytes drops that line whole and cutting 1 drops only its
// line end. The size case adds kMaxHeldGameBytes newlines, too long whatever the rest holds.
// "start 2" → "start " removes the first cell, leaving one too few. The piece cases swap 'a' or
// '2' for another letter in the start line. Row 11 lies off the board. The turn case marks red's
// first move as green's. The last case adds an unknown field.
INSTANTIATE_TEST_SUITE_P(
    HeldGameFile, Broken,
    ::testing::Values(
        BrokenFile{"Empty", [] { return std::string(); }},
        BrokenFile{"CutBeforeTheEnd", [] { return kGood.substr(0, kGood.size() - 4); }},
        BrokenFile{"CutInTheMiddleOfALine", [] { return kGood.substr(0, kGood.size() / 2); }},
        BrokenFile{"EndWithoutItsLineEnd", [] { return kGood.substr(0, kGood.size() - 1); }},
        BrokenFile{"MoreAfterTheEnd", [] { return kGood + "move 1,1,1,2 r x\n"; }},
        BrokenFile{"OverTheSizeLimit", [] { return kGood + std::string(kMaxHeldGameBytes, '\n'); }},
        BrokenFile{"CarriageReturns", [] { return Replaced(kGood, "end\n", "end\r\n"); }},
        BrokenFile{"AnotherHeading",
                   [] { return Replaced(kGood, "tolvan-held-game 1", "tolvan-held-game 2"); }},
        BrokenFile{"IdInCapitals",
                   [] { return Replaced(kGood, "0123456789abcdef", "0123456789ABCDEF"); }},
        BrokenFile{"IdZero",
                   [] { return Replaced(kGood, "0123456789abcdef", "0000000000000000"); }},
        BrokenFile{"IdShort",
                   [] { return Replaced(kGood, "0123456789abcdef", "123456789abcdef"); }},
        BrokenFile{"SavedWithASign", [] { return Replaced(kGood, "saved 1", "saved -1"); }},
        BrokenFile{"SavedWithALeadingZero", [] { return Replaced(kGood, "saved 1", "saved 01"); }},
        BrokenFile{"SavedPastInt64",
                   [] { return Replaced(kGood, "saved 1", "saved 99999999999999999999"); }},
        BrokenFile{"FieldsOutOfOrder",
                   [] { return Replaced(kGood, "side g\nfirst r", "first r\nside g"); }},
        BrokenFile{"NoSuchSide", [] { return Replaced(kGood, "side g", "side b"); }},
        BrokenFile{"OwnNotAFlag", [] { return Replaced(kGood, "own 0", "own 2"); }},
        BrokenFile{"LimitNotWholeMinutes", [] { return Replaced(kGood, "limit 60", "limit 61"); }},
        BrokenFile{"LimitTooLong", [] { return Replaced(kGood, "limit 60", "limit 240"); }},
        BrokenFile{"StartOneCellShort", [] { return Replaced(kGood, "start 2", "start "); }},
        BrokenFile{"StartWithAStrangePiece", [] { return Replaced(kGood, "start 2", "start z"); }},
        BrokenFile{"StartWithoutAGreenGeneral",
                   [] { return ReplacedInLine(kGood, "start ", 'a', 'b'); }},
        BrokenFile{"StartWithTwoRedGenerals",
                   [] { return ReplacedInLine(kGood, "start ", '2', '1'); }},
        // The rules look for each general in its own palace (green's copy: green below).
        BrokenFile{"StartWithAGeneralOutOfItsPalace", [] { return MovedInStart(5, 1, 5, 5); }},
        BrokenFile{"StartWithBothGeneralsInOnePalace", [] { return MovedInStart(5, 10, 5, 2); }},
        BrokenFile{"MoveOffTheBoard",
                   [] { return Replaced(kGood, "move 2,3,5,3", "move 2,3,5,11"); }},
        BrokenFile{"MoveAgainstTheRules",
                   [] { return Replaced(kGood, "move 2,3,5,3", "move 2,3,5,4"); }},
        BrokenFile{"MoveOutOfTurn", [] { return Replaced(kGood, "5,3 r", "5,3 g"); }},
        BrokenFile{"MoveOfAnEmptyPoint",
                   [] { return Replaced(kGood, "move 2,3,5,3", "move 2,4,5,4"); }},
        BrokenFile{"MoveTextWithAControlByte",
                   [] { return Replaced(kGood, "炮2平5", "炮2\x1b平5"); }},
        BrokenFile{"MoveTextNotUtf8", [] { return Replaced(kGood, "炮2平5", "\xff\xfe"); }},
        BrokenFile{"MoveWithoutItsSide", [] { return Replaced(kGood, "5,3 r 炮2平5", "5,3"); }},
        BrokenFile{"AStrangeLine", [] { return Replaced(kGood, "\nend", "\nmov 1\nend"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeldGameFile, AMoveThatTakesAGeneralIsRefused) {
    // Green's chariot down an emptied file onto red's general: the game
    // would have ended, so it was never held.
    HeldGame game = GreensGame();
    game.moves.clear();
    // A cleared board with just the two generals and green's chariot; green moves first, so the
    // only move is green's.
    game.start.board.Clear();
    game.start.board(5, 10) = 'a';  // green's general, at the bottom
    game.start.board(4, 1) = '1';   // red's general
    game.start.board(4, 9) = 'b';   // green's chariot
    game.firstToMove = kGreenSide;
    // From (4,9) to (4,1) the chariot crosses an empty file and lands on the red general, so
    // writing and reading this game must fail.
    game.moves.push_back({{{4, 9}, {4, 1}}, kGreenSide, "車六進八"});
    EXPECT_FALSE(ReadHeldGameText(HeldGameText(game, kSaved)));
}

// Ten minutes from the write. A write from the future means the clock was
// set back since: not out of time, but held as if just written, never longer.
TEST(HeldGameFile, AHoldLastsTenMinutesFromTheWrite) {
    using std::chrono::milliseconds;
    // The cases cover a full hold (kTen) at the write time and kTen − 1 one millisecond later. At
    // kSaved + kTen − 1 one millisecond is left. At exactly kSaved + kTen or later nothing is
    // left. Any time before the write, even zero, gives the full ten minutes and never more.
    constexpr std::int64_t kTen = 10 * 60 * 1000;
    struct Case {
        std::int64_t now;
        std::optional<milliseconds> left;
    };
    for (const Case& c :
         {Case{kSaved, milliseconds(kTen)}, Case{kSaved + 1, milliseconds(kTen - 1)},
          Case{kSaved + kTen - 1, milliseconds(1)}, Case{kSaved + kTen, std::nullopt},
          Case{kSaved + 100 * kTen, std::nullopt}, Case{kSaved - 1, milliseconds(kTen)},
          Case{kSaved - 100 * kTen, milliseconds(kTen)}, Case{0, milliseconds(kTen)}})
        EXPECT_EQ(HoldTimeLeft(kSaved, c.now), c.left) << c.now - kSaved;
}

}  // namespace
}  // namespace tolvan
