// Error codes WSocket reports for a failed lookup or connect. They keep the
// numbers of the WinSock codes peers of this program have always shown, so
// that logs and handlers compare with familiar values.
#pragma once

namespace tolvan::socket_error {

inline constexpr int kNone = 0;
inline constexpr int kAccessDenied = 10013;
inline constexpr int kAddressNotAvailable = 10049;
inline constexpr int kNetworkDown = 10050;
inline constexpr int kConnectionAborted = 10053;
inline constexpr int kTimedOut = 10060;
inline constexpr int kConnectionRefused = 10061;
inline constexpr int kHostUnreachable = 10065;
inline constexpr int kHostNotFound = 11001;
inline constexpr int kTryAgain = 11002;
inline constexpr int kNoData = 11004;  // the name exists but has no address

}  // namespace tolvan::socket_error
