#include "net/PeerAbilities.h"

#include <array>
#include <utility>

#include "net/Protocol.h"

namespace tolvan {
namespace {

using Flag = bool PeerAbilities::*;

constexpr std::array<std::pair<std::string_view, Flag>, 7> kNames{{
    {extension::kNewGameRule, &PeerAbilities::newGameRule},
    {extension::kHeartbeat, &PeerAbilities::beat},
    {extension::kResume, &PeerAbilities::resume},
    {extension::kDigest, &PeerAbilities::digest},
    {extension::kUtf8Chat, &PeerAbilities::utf8},
    {extension::kRepetition, &PeerAbilities::repetition},
    {extension::kTls, &PeerAbilities::tls},
}};

}  // namespace

PeerAbilities AbilitiesFromNames(std::string_view names) {
    PeerAbilities abilities;
    while (!names.empty()) {
        const std::size_t comma = names.find(',');
        const std::string_view name = names.substr(0, comma);
        for (const auto& [known, flag] : kNames)
            if (known == name) abilities.*flag = true;
        if (comma == std::string_view::npos) break;
        names.remove_prefix(comma + 1);
    }
    return abilities;
}

PeerAbilities OurAbilities(bool canEncrypt) {
    PeerAbilities abilities;
    for (const auto& [name, flag] : kNames) abilities.*flag = true;
    abilities.tls = canEncrypt;
    return abilities;
}

std::string AbilityNames(const PeerAbilities& abilities) {
    std::string names;
    for (const auto& [name, flag] : kNames) {
        if (!(abilities.*flag)) continue;
        if (!names.empty()) names += ',';
        names += name;
    }
    return names;
}

}  // namespace tolvan
