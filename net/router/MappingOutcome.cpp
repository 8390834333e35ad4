#include "net/router/MappingOutcome.h"

namespace tolvan::router {

namespace {

std::string Port(const MappingOutcome& outcome) {
    return std::to_string(outcome.port);
}

std::string BehindOtherNatText(const MappingOutcome& outcome) {
    // Some routers hide an outside address that is not public and report none.
    std::string text = outcome.externalAddress.empty()
                           ? "路由器沒有公開的外部地址"
                           : "路由器的外部地址 " + outcome.externalAddress + " 不是公開地址";
    text += "，其他地方的電腦無法直接連到這台電腦";
    if (!outcome.ipv6Address.empty()) {
        text += "；對方若有 IPv6，可改用本機的 IPv6 地址 " + outcome.ipv6Address;
    }
    return text;
}

}  // namespace

const char* KindName(MappingOutcome::Kind kind) {
    switch (kind) {
        case MappingOutcome::Kind::Mapped:
            return "mapped";
        case MappingOutcome::Kind::PinholeOpened:
            return "pinhole";
        case MappingOutcome::Kind::Conflict:
            return "conflict";
        case MappingOutcome::Kind::BehindOtherNat:
            return "behind-nat";
        case MappingOutcome::Kind::Refused:
            return "refused";
        case MappingOutcome::Kind::NoRouter:
            return "no-router";
        case MappingOutcome::Kind::Abandoned:
            return "abandoned";
        case MappingOutcome::Kind::Removed:
            return "removed";
    }
    return "?";
}

std::string OutcomeText(const MappingOutcome& outcome) {
    using Kind = MappingOutcome::Kind;
    switch (outcome.kind) {
        case Kind::Mapped:
            return "路由器已開放連接埠 " + Port(outcome) + "，外部地址 " + outcome.externalAddress;
        case Kind::PinholeOpened:
            return "路由器已為 IPv6 地址 " + outcome.ipv6Address + " 開放連接埠 " + Port(outcome);
        case Kind::Conflict:
            return "路由器的連接埠 " + Port(outcome) + " 已轉到另一台電腦";
        case Kind::BehindOtherNat:
            return BehindOtherNatText(outcome);
        case Kind::Refused:
            return "路由器拒絕開放連接埠 " + Port(outcome) + "（錯誤 " +
                   std::to_string(outcome.errorCode) + "）";
        case Kind::NoRouter:
            return "找不到可自動開放連接埠的路由器（UPnP/NAT-PMP）";
        case Kind::Abandoned:
            return "路由器的 UPnP 回應過長或太慢，已放棄自動開放連接埠 " + Port(outcome);
        case Kind::Removed:
            return "路由器已關閉連接埠 " + Port(outcome);
    }
    return {};
}

bool ShowsInStatusLine(const MappingOutcome& outcome) {
    return outcome.kind != MappingOutcome::Kind::NoRouter &&
           outcome.kind != MappingOutcome::Kind::Abandoned &&
           outcome.kind != MappingOutcome::Kind::Removed;
}

bool IsReachable(const MappingOutcome& outcome) {
    return outcome.kind == MappingOutcome::Kind::Mapped ||
           outcome.kind == MappingOutcome::Kind::PinholeOpened;
}

}  // namespace tolvan::router
