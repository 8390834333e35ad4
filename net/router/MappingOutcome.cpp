/*
 * Turns a MappingOutcome into words and flags. OutcomeQText picks one translated message per kind
 * and fills in the port, addresses or router error code; OutcomeText returns that message as a
 * UTF-8 std::string. KindName gives a fixed short tag for each kind, and ShowsInStatusLine and
 * IsReachable sort the kinds into groups. All messages share the translation context
 * "MappingOutcome".
 */
#include "net/router/MappingOutcome.h"

#include <QCoreApplication>
#include <QString>

namespace tolvan::router {

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Picks one of two openings by whether the router gave an address, adds the same closing clause,
// then an IPv6 hint only when an IPv6 address is known.
QString BehindOtherNatText(const MappingOutcome& outcome) {
    // Some routers hide an outside address that is not public and report none.
    QString text =
        outcome.externalAddress.empty()
            ? QCoreApplication::translate("MappingOutcome", "路由器沒有公開的外部地址")
            : QCoreApplication::translate("MappingOutcome", "路由器的外部地址 %1 不是公開地址")
                  .arg(Q(outcome.externalAddress));
    text += QCoreApplication::translate("MappingOutcome", "，其他地方的電腦無法直接連到這台電腦");
    if (!outcome.ipv6Address.empty()) {
        text += QCoreApplication::translate("MappingOutcome",
                                            "；對方若有 IPv6，可改用本機的 IPv6 地址 %1")
                    .arg(Q(outcome.ipv6Address));
    }
    return text;
}

// Addresses go in with the port in one step: an address is never read for placeholders.
QString OutcomeQText(const MappingOutcome& outcome) {
    using Kind = MappingOutcome::Kind;
    // Every message takes the port, where it has one, as a number.
    const int port = outcome.port;
    switch (outcome.kind) {
        case Kind::Mapped:
            return QCoreApplication::translate("MappingOutcome",
                                               "路由器已開放連接埠 %1，外部地址 %2")
                .arg(QString::number(port), Q(outcome.externalAddress));
        case Kind::PinholeOpened:
            return QCoreApplication::translate("MappingOutcome",
                                               "路由器已為 IPv6 地址 %1 開放連接埠 %2")
                .arg(Q(outcome.ipv6Address), QString::number(port));
        case Kind::Conflict:
            return QCoreApplication::translate("MappingOutcome",
                                               "路由器的連接埠 %1 已轉到另一台電腦")
                .arg(port);
        case Kind::BehindOtherNat:
            return BehindOtherNatText(outcome);
        case Kind::Refused:
            return QCoreApplication::translate("MappingOutcome",
                                               "路由器拒絕開放連接埠 %1（錯誤 %2）")
                .arg(port)
                .arg(outcome.errorCode);
        case Kind::NoRouter:
            return QCoreApplication::translate("MappingOutcome",
                                               "找不到可自動開放連接埠的路由器（UPnP/NAT-PMP）");
        case Kind::Abandoned:
            return QCoreApplication::translate(
                       "MappingOutcome", "路由器的 UPnP 回應過長或太慢，已放棄自動開放連接埠 %1")
                .arg(port);
        case Kind::Removed:
            return QCoreApplication::translate("MappingOutcome", "路由器已關閉連接埠 %1").arg(port);
    }
    // Reached only for a value that is none of the listed kinds; the text is then empty.
    return {};
}

}  // namespace

// A short untranslated tag, a different one for each kind.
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
    // Tag for a value that is none of the listed kinds.
    return "?";
}

std::string OutcomeText(const MappingOutcome& outcome) {
    return OutcomeQText(outcome).toStdString();
}

bool ShowsInStatusLine(const MappingOutcome& outcome) {
    // False for NoRouter, Abandoned and Removed; true for the other five kinds.
    return outcome.kind != MappingOutcome::Kind::NoRouter &&
           outcome.kind != MappingOutcome::Kind::Abandoned &&
           outcome.kind != MappingOutcome::Kind::Removed;
}

bool IsReachable(const MappingOutcome& outcome) {
    // BehindOtherNat counts as not reachable even when an IPv6 address is set.
    return outcome.kind == MappingOutcome::Kind::Mapped ||
           outcome.kind == MappingOutcome::Kind::PinholeOpened;
}

}  // namespace tolvan::router
