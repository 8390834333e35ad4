// oracle_verdicts CASES: for each case line "name|fen|uci moves", the name and
// the result the repetition rule gives on the position the moves reach, in the
// words ffish-verdicts.js prints: 1-0, 0-1, 1/2-1/2, * or illegal.
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/RecordFen.h"
#include "record/RecordVerdict.h"
#include "rules/RepetitionJudge.h"

namespace {

// Fairy-Stockfish writes an empty holding as "[]" after the placement.
std::string WithoutHolding(std::string fen) {
    // Erases from the first '[' through the first ']' when that ']' comes later, so "... [] w"
    // keeps both spaces around the gap; a FEN with no such pair comes back unchanged.
    const std::size_t open = fen.find('[');
    const std::size_t close = fen.find(']');
    if (open != std::string::npos && close != std::string::npos && close > open) {
        fen.erase(open, close - open + 1);
    }
    return fen;
}

// "h2e2", "d10e10": files a..i, ranks 1..10 from red's side.
std::optional<tolvan::Square> UciSquare(std::string_view text, std::size_t& at) {
    // Column 'a' is 1 and 'i' is 9. The digits are read greedily, so "d10e10" gives rank 10 to the
    // first square, and rank r becomes row kRows + 1 - r, which puts rank 1 on red's side at the
    // last row.
    if (at >= text.size() || text[at] < 'a' || text[at] > 'i') return std::nullopt;
    const int col = text[at++] - 'a' + 1;
    int rank = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        rank = rank * 10 + text[at++] - '0';
    if (rank < 1 || rank > tolvan::kRows) return std::nullopt;
    return tolvan::Square{col, tolvan::kRows + 1 - rank};
}

std::optional<tolvan::Move> UciMove(std::string_view text) {
    std::size_t at = 0;
    const auto from = UciSquare(text, at);
    const auto to = UciSquare(text, at);
    // The text must be exactly two squares: with "h2e2x", at stops short of the end and no move is
    // returned.
    if (!from || !to || at != text.size()) return std::nullopt;
    return tolvan::Move{*from, *to};
}

std::vector<std::string> Split(const std::string& line, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == separator) {
            // Empty fields are kept only when splitting on '|'. A case with an empty move list
            // still has three fields, while extra spaces between moves add no empty move.
            if (i > start || separator == '|') parts.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

std::string Judge(const std::string& fen, const std::string& moves) {
    tolvan::UiText why;
    // A FEN that does not parse is reported as illegal too; the reason left in why is not read.
    const auto start = tolvan::GamePositionFromFen(WithoutHolding(fen), &why);
    if (!start) return "illegal";
    tolvan::RepetitionJudge judge(*start);
    tolvan::RepetitionVerdict verdict;
    for (const std::string& text : Split(moves, ' ')) {
        const auto move = UciMove(text);
        // Each move must be acceptable in the position it is played from, and only the verdict
        // after the last move is printed.
        if (!move || !tolvan::IsAcceptableRecordMove(judge.Current(), *move)) return "illegal";
        verdict = judge.Play(*move);
    }
    return std::string(tolvan::ResultText(tolvan::ResultOf(verdict.outcome)));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: oracle_verdicts CASES\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "oracle_verdicts: cannot read %s\n", argv[1]);
        return 2;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> fields = Split(line, '|');
        if (fields.size() < 3) {
            std::fprintf(stderr, "oracle_verdicts: malformed case: %s\n", line.c_str());
            return 2;
        }
        // Prints one line per case, the name and the verdict, in file order. Fields after the
        // third are ignored, and a malformed case ends the run with code 2 after the earlier lines
        // are already out.
        std::printf("%s %s\n", fields[0].c_str(), Judge(fields[1], fields[2]).c_str());
    }
    return 0;
}
