#include "net/HandleLine.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <utility>

#include "net/Protocol.h"
#include "text/Big5.h"
#include "text/Hex64.h"

namespace tolvan {
namespace {

// A plain decimal integer: digits only, no sign, no spaces.
std::optional<int> ParseDecimal(std::string_view field) {
    if (field.empty() || field.front() < '0' || field.front() > '9') return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return value;
}

std::optional<int> ParseInRange(std::string_view field, int low, int high) {
    std::optional<int> value = ParseDecimal(field);
    if (!value || *value < low || *value > high) return std::nullopt;
    return value;
}

std::optional<int> ParseDigit(char c, int high) {
    return ParseInRange({&c, 1}, 0, high);
}

// Cuts the field before the next ',' off `rest`; nullopt when there is none.
std::optional<std::string_view> TakeField(std::string_view& rest) {
    std::size_t comma = rest.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    std::string_view field = rest.substr(0, comma);
    rest.remove_prefix(comma + 1);
    return field;
}

std::optional<int> ParseMoveCount(std::string_view field) {
    return ParseInRange(field, 0, kMaxMoveCount);
}

void HandleNewGame(std::string_view arg, GameMessageHandler& handler) {
    // The receiver has always read exactly these two bytes; more are ignored.
    if (arg.size() < 2) return;
    std::optional<int> timeIndex = ParseDigit(arg[0], kMaxTimeIndex);
    std::optional<int> handicap = ParseDigit(arg[1], kMaxHandicap);
    if (timeIndex && handicap) handler.OnNewGame(*timeIndex, *handicap);
}

void HandleClock(std::string_view arg, GameMessageHandler& handler) {
    if (std::optional<int> seconds = ParseInRange(arg, 0, kMaxClockSeconds))
        handler.OnClock(*seconds);
}

// "fromCol,fromRow,toCol,toRow,text"; the text keeps any further commas.
void HandleMove(std::string_view arg, GameMessageHandler& handler) {
    constexpr std::array<int, 4> kHigh = {9, 10, 9, 10};
    std::array<int, 4> numbers{};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        std::optional<std::string_view> field = TakeField(arg);
        if (!field) return;
        std::optional<int> value = ParseInRange(*field, 1, kHigh[i]);
        if (!value) return;
        numbers[i] = *value;
    }
    handler.OnMove({numbers[0], numbers[1], numbers[2], numbers[3], Big5ToUtf8KeepingBytes(arg)});
}

void HandleGameId(std::string_view arg, LinkMessageHandler& handler) {
    if (std::optional<std::uint64_t> id = ParseHex64(arg)) handler.OnGameId(*id);
}

// Empty, or "id,moveCount,digest".
void HandleResume(std::string_view arg, LinkMessageHandler& handler) {
    if (arg.empty()) {
        handler.OnResumeOffer(std::nullopt);
        return;
    }
    std::optional<std::string_view> id = TakeField(arg);
    std::optional<std::string_view> count = TakeField(arg);
    if (!id || !count) return;
    std::optional<std::uint64_t> gameId = ParseHex64(*id);
    std::optional<int> moveCount = ParseMoveCount(*count);
    std::optional<std::uint64_t> digest = ParseHex64(arg);
    if (gameId && moveCount && digest)
        handler.OnResumeOffer(ResumeOffer{*gameId, *moveCount, *digest});
}

// Empty, or the id of the game the peer holds.
void HandleLeaving(std::string_view arg, LinkMessageHandler& handler) {
    if (arg.empty()) {
        handler.OnLeaving(std::nullopt);
        return;
    }
    if (std::optional<std::uint64_t> id = ParseHex64(arg)) handler.OnLeaving(*id);
}

// "moveCount,digest".
void HandleDigest(std::string_view arg, LinkMessageHandler& handler) {
    std::optional<std::string_view> count = TakeField(arg);
    if (!count) return;
    std::optional<int> moveCount = ParseMoveCount(*count);
    std::optional<std::uint64_t> digest = ParseHex64(arg);
    if (moveCount && digest) handler.OnDigest(*moveCount, *digest);
}

void HandleBoardsDiffer(std::string_view arg, LinkMessageHandler& handler) {
    if (std::optional<int> moveCount = ParseMoveCount(arg)) handler.OnBoardsDiffer(*moveCount);
}

constexpr std::array<std::pair<std::string_view, PairingStep>, 6> kPairingLines{{
    {command::kPairCommit, PairingStep::Commit},
    {command::kPairNonce, PairingStep::Nonce},
    {command::kPairReveal, PairingStep::Reveal},
    {command::kPairConfirm, PairingStep::Confirm},
    {command::kPairRefuse, PairingStep::Refuse},
    {command::kPairSkip, PairingStep::Skip},
}};

bool HandlePairing(std::string_view name, std::string_view arg, LinkMessageHandler& handler) {
    for (const auto& [command, step] : kPairingLines) {
        if (name != command) continue;
        handler.OnPairing(step, std::string(arg));
        return true;
    }
    return false;
}

}  // namespace

void HandleLine(std::string_view line, LinkMessageHandler& link, GameMessageHandler& game) {
    if (line.size() < 3) return;
    std::string_view name = line.substr(0, 3);
    std::string_view arg = line.substr(3);
    if (name == command::kVersion)
        link.OnVersion(Big5ToUtf8(arg));
    else if (name == command::kChat)
        game.OnChat(Big5ToUtf8KeepingBytes(arg));
    else if (name == command::kEgg)
        game.OnEgg(Big5ToUtf8(arg));
    else if (name == command::kNewGame)
        HandleNewGame(arg, game);
    else if (name == command::kDrawOffer)
        game.OnDrawOffer();
    else if (name == command::kDrawAccepted)
        game.OnDrawAccepted();
    else if (name == command::kDrawRefused)
        game.OnDrawRefused();
    else if (name == command::kSurrender)
        game.OnSurrender();
    else if (name == command::kClock)
        HandleClock(arg, game);
    else if (name == command::kTimeUp)
        game.OnTimeUp();
    else if (name == command::kMove)
        HandleMove(arg, game);
    else if (name == command::kWin)
        game.OnWin();
    else if (name == command::kExtensions)
        link.OnExtensions(std::string(arg));
    else if (name == command::kHeartbeat)
        link.OnHeartbeat();
    else if (name == command::kChatUtf8)
        link.OnChatUtf8(CheckedUtf8(arg));
    else if (name == command::kGameId)
        HandleGameId(arg, link);
    else if (name == command::kResume)
        HandleResume(arg, link);
    else if (name == command::kLeaving)
        HandleLeaving(arg, link);
    else if (name == command::kDigest)
        HandleDigest(arg, link);
    else if (name == command::kBoardsDiffer)
        HandleBoardsDiffer(arg, link);
    else if (name == command::kStartTls && arg.empty())
        link.OnStartTls();
    else
        HandlePairing(name, arg, link);
}

}  // namespace tolvan
