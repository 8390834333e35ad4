#include "net/MessageFormat.h"

#include "net/Protocol.h"

namespace tolvan {
namespace {

std::string Join(std::string_view command, std::string_view argument) {
    std::string line;
    line.reserve(command.size() + argument.size());
    line.append(command).append(argument);
    return line;
}

}  // namespace

std::string FormatChat(std::string_view text) {
    return Join(command::kChat, text);
}

std::string FormatEgg(std::string_view value) {
    return Join(command::kEgg, value);
}

std::string FormatNewGame(int timeIndex, int handicap) {
    return Join(command::kNewGame, std::to_string(timeIndex) + std::to_string(handicap));
}

std::string FormatClock(int seconds) {
    return Join(command::kClock, std::to_string(seconds));
}

std::string FormatMove(int fromCol, int fromRow, int toCol, int toRow, std::string_view text) {
    std::string line = Join(command::kMove, std::to_string(fromCol));
    for (int n : {fromRow, toCol, toRow}) line.append(",").append(std::to_string(n));
    line.append(",").append(text);
    return line;
}

std::string FormatChatUtf8(std::string_view text) {
    return Join(command::kChatUtf8, text);
}

std::string FormatGameId(std::uint64_t id) {
    return Join(command::kGameId, Hex64(id));
}

std::string FormatResumeOffer(const std::optional<ResumeOffer>& offer) {
    if (!offer) return std::string(command::kResume);
    return Join(command::kResume, Hex64(offer->gameId) + "," + std::to_string(offer->moveCount) +
                                      "," + Hex64(offer->digest));
}

std::string FormatLeaving(std::uint64_t heldId) {
    if (heldId == 0) return std::string(command::kLeaving);
    return Join(command::kLeaving, Hex64(heldId));
}

std::string FormatDigest(int moveCount, std::uint64_t digest) {
    return Join(command::kDigest, std::to_string(moveCount) + "," + Hex64(digest));
}

std::string FormatBoardsDiffer(int moveCount) {
    return Join(command::kBoardsDiffer, std::to_string(moveCount));
}

}  // namespace tolvan
