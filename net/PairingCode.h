// The short code two players compare on their first link: six digits both
// copies derive from the two certificates each saw and from a nonce of each.
// The caller commits to its nonce before it learns the other's, so a man in
// the middle, who must show each side a certificate of his own, fixes his
// nonces blind and matches the two codes with one chance in a million.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tolvan {

inline constexpr std::size_t kNonceBytes = 32;
inline constexpr std::size_t kDigestBytes = 32;  // SHA-256, also a fingerprint's size

// kNonceBytes from the system's random source; empty if it fails.
std::string NewNonce();
// SHA-256 of the nonce: what the caller sends before it reveals the nonce.
std::string Commitment(std::string_view nonce);

// Lower-case hex, and back: nullopt unless exactly `bytes` bytes of hex.
std::string ToHex(std::string_view bytes);
std::optional<std::string> FromHex(std::string_view hex, std::size_t bytes);

// "123 456": SHA-256 over a fixed tag, the caller's and the waiting copy's
// certificate fingerprints and the caller's and the waiting copy's nonces,
// its first eight bytes read as a number, modulo a million, grouped in threes
// for reading aloud.
std::string PairingCode(std::string_view callerFingerprint, std::string_view waiterFingerprint,
                        std::string_view callerNonce, std::string_view waiterNonce);

}  // namespace tolvan
