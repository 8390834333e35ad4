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

}  // namespace tolvan
