// Fixed facts of the line protocol between two copies of the program.
#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

#include "match/GameLimits.h"

namespace tolvan {

inline constexpr std::uint16_t kPort = 2003;

inline constexpr std::string_view kProtocolVersion = "1.0.3";
inline constexpr std::string_view kVersionLine = "ver1.0.3";

// Sent straight to a caller turned away while a session is up (21 bytes).
inline constexpr std::string_view kBusyLine = "Busy ! Try later...\r\n";

inline constexpr std::string_view kLineEnd = "\r\n";

// The pause after every sent line. Peers of version 1.0.3 take only the last
// line of each read, so lines must reach them spaced apart.
inline constexpr std::chrono::milliseconds kLinePause{300};

// The twelve commands: three bytes, compared case-sensitively.
namespace command {
inline constexpr std::string_view kVersion = "ver";
inline constexpr std::string_view kChat = "cht";
inline constexpr std::string_view kEgg = "egg";
inline constexpr std::string_view kNewGame = "new";
inline constexpr std::string_view kDrawOffer = "dw0";
inline constexpr std::string_view kDrawAccepted = "dw1";
inline constexpr std::string_view kDrawRefused = "dw2";
inline constexpr std::string_view kSurrender = "sur";
inline constexpr std::string_view kClock = "clk";
inline constexpr std::string_view kTimeUp = "tim";
inline constexpr std::string_view kMove = "mov";
inline constexpr std::string_view kWin = "win";
// Not one of the twelve: sent once after the version line to name the
// extensions this copy speaks. Peers of version 1.0.3 ignore it.
inline constexpr std::string_view kExtensions = "ext";
// Extension lines, each sent only to a peer that announced its extension.
inline constexpr std::string_view kHeartbeat = "hbt";     // beat
inline constexpr std::string_view kGameId = "gid";        // resume
inline constexpr std::string_view kResume = "rsm";        // resume
inline constexpr std::string_view kLeaving = "bye";       // resume
inline constexpr std::string_view kDigest = "dig";        // digest
inline constexpr std::string_view kBoardsDiffer = "dif";  // digest
inline constexpr std::string_view kChatUtf8 = "chu";      // utf8
// The last line either side sends in clear before TLS begins.
inline constexpr std::string_view kStartTls = "tls";  // tls
// The pairing, inside TLS (tls).
inline constexpr std::string_view kPairCommit = "pcm";
inline constexpr std::string_view kPairNonce = "pnc";
inline constexpr std::string_view kPairReveal = "pnv";
inline constexpr std::string_view kPairConfirm = "pok";
inline constexpr std::string_view kPairRefuse = "pno";
inline constexpr std::string_view kPairSkip = "psk";
}  // namespace command

// Extension names announced with command::kExtensions.
namespace extension {
// Never starts a game behind an open new-game dialog; of two crossed "new"
// lines the one of the copy that took the call stands.
inline constexpr std::string_view kNewGameRule = "newrule";
// A line every few seconds while linked, so that a silent peer is noticed.
inline constexpr std::string_view kHeartbeat = "beat";
// Games carry an id; a game cut off by a lost link goes on when the two
// copies meet again.
inline constexpr std::string_view kResume = "resume";
// The mover sends a fingerprint of the position after each move.
inline constexpr std::string_view kDigest = "digest";
// Chat text travels as UTF-8, so characters outside Big5 arrive intact.
inline constexpr std::string_view kUtf8Chat = "utf8";
// Each copy ends a game by the repetition rule: both judge the same moves
// alike, so no line says it.
inline constexpr std::string_view kRepetition = "rep";
// The link goes on inside TLS 1.3, each side known by its certificate.
inline constexpr std::string_view kTls = "tls";
}  // namespace extension

// Ranges a receiver accepts: a game's own limits (kMaxTimeIndex,
// kMaxHandicap, kMaxMoveCount of GameLimits.h) and the clock's seconds.
inline constexpr int kMaxClockSeconds = kMaxMoveSeconds;

}  // namespace tolvan
