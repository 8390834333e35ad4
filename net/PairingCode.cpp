#include "net/PairingCode.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdint>
#include <cstdio>

namespace tolvan {
namespace {

// Keeps these digests apart from any other use of the same inputs.
constexpr std::string_view kCodeTag{"Tolvan pairing code 1\0", 22};

std::string Sha256(std::initializer_list<std::string_view> parts) {
    std::string digest(kDigestBytes, '\0');
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    bool ok = context && EVP_DigestInit_ex(context, EVP_sha256(), nullptr) == 1;
    for (std::string_view part : parts)
        ok = ok && EVP_DigestUpdate(context, part.data(), part.size()) == 1;
    unsigned int size = 0;
    ok = ok &&
         EVP_DigestFinal_ex(context, reinterpret_cast<unsigned char*>(digest.data()), &size) == 1;
    EVP_MD_CTX_free(context);
    return ok && size == kDigestBytes ? digest : std::string();
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string NewNonce() {
    std::string nonce(kNonceBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), kNonceBytes) != 1) return {};
    return nonce;
}

std::string Commitment(std::string_view nonce) {
    return Sha256({nonce});
}

std::string ToHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
    }
    return hex;
}

std::optional<std::string> FromHex(std::string_view hex, std::size_t bytes) {
    if (hex.size() != bytes * 2) return std::nullopt;
    std::string out(bytes, '\0');
    for (std::size_t i = 0; i < bytes; ++i) {
        const int high = HexValue(hex[2 * i]);
        const int low = HexValue(hex[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        out[i] = static_cast<char>(high * 16 + low);
    }
    return out;
}

std::string PairingCode(std::string_view callerFingerprint, std::string_view waiterFingerprint,
                        std::string_view callerNonce, std::string_view waiterNonce) {
    const std::string digest =
        Sha256({kCodeTag, callerFingerprint, waiterFingerprint, callerNonce, waiterNonce});
    if (digest.empty()) return {};
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i) value = value << 8 | static_cast<unsigned char>(digest[i]);
    char code[8];
    const auto n = static_cast<unsigned>(value % 1000000);
    std::snprintf(code, sizeof code, "%03u %03u", n / 1000, n % 1000);
    return code;
}

}  // namespace tolvan
