// What TLS adds to a link between two sessions on loopback: the time from
// dialling until the caller knows the peer's abilities (plain, or inside TLS
// with a peer paired before), and the time a move takes from one session's
// SendLine to the other's handler, plain or inside TLS.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <chrono>
#include <memory>
#include <optional>

#include "CountingHandler.h"
#include "net/KnownPeers.h"
#include "net/Session.h"
#include "net/TlsIdentity.h"
#include "net/WSocket.h"

namespace tolvan {
namespace {

constexpr int kTimeoutMs = 15000;

template <class Done>
bool RunUntil(Done&& done) {
    QDeadlineTimer deadline(kTimeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

const TlsIdentity& IdentityOf(int which) {
    static const TlsIdentity ids[2] = {*IdentityFromPem(MakeIdentityPem()),
                                       *IdentityFromPem(MakeIdentityPem())};
    return ids[which];
}

// Two sessions, the caller dialling the waiting one; with TLS each knows the
// other's certificate already, so no player is asked.
struct SessionPair {
    SessionPair(bool tls, std::chrono::milliseconds pace) : waiterPeers({}), callerPeers({}) {
        Session::Options options;
        options.port = 0;
        options.linePace = pace;
        if (tls) {
            QString why;
            waiterPeers.Remember({Fingerprint(IdentityOf(1).certificate), {}, {}}, &why);
            callerPeers.Remember({Fingerprint(IdentityOf(0).certificate), {}, {}}, &why);
            options.identity = IdentityOf(0);
        }
        waiter = std::make_unique<Session>(options, waiterHandler);
        waiter->SetKnownPeers(&waiterPeers);
        if (tls) options.identity = IdentityOf(1);
        QString why;
        listening = waiter->Listen(&why);
        options.port = waiter->Server().LocalPort();
        caller = std::make_unique<Session>(options, callerHandler);
        caller->SetKnownPeers(&callerPeers);
        QObject::connect(caller.get(), &Session::peerKnown, [this] { callerReady = true; });
        QObject::connect(waiter.get(), &Session::peerKnown, [this] { waiterReady = true; });
    }
    bool Link() {
        caller->Dial(QStringLiteral("127.0.0.1"));
        return listening && RunUntil([this] { return callerReady && waiterReady; });
    }

    bench::CountingHandler waiterHandler, callerHandler;
    KnownPeers waiterPeers, callerPeers;
    std::unique_ptr<Session> waiter, caller;
    bool listening = false;
    bool callerReady = false, waiterReady = false;
};

// Arguments: TLS (0 or 1), the line pace in ms (300 is the program's).
void BM_LinkSetUp(benchmark::State& state) {
    const bool tls = state.range(0) != 0;
    const std::chrono::milliseconds pace(state.range(1));
    for (auto _ : state) {
        SessionPair pair(tls, pace);
        QElapsedTimer clock;
        clock.start();
        if (!pair.Link()) {
            state.SkipWithError("the link did not come up");
            return;
        }
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        if (tls && pair.caller->LinkSecurity() != Session::Security::Encrypted) {
            state.SkipWithError("the link is not encrypted");
            return;
        }
    }
}
BENCHMARK(BM_LinkSetUp)
    ->ArgNames({"tls", "pace_ms"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 300})
    ->Args({1, 300})
    ->Iterations(12)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// From SendLine to the peer's handler, without the pause between lines.
void BM_MoveOverLink(benchmark::State& state) {
    SessionPair pair(state.range(0) != 0, std::chrono::milliseconds(0));
    if (!pair.Link()) {
        state.SkipWithError("the link did not come up");
        return;
    }
    for (auto _ : state) {
        const std::int64_t before = pair.waiterHandler.moves;
        pair.caller->SendLine("mov2,8,5,8,炮2平5");
        if (!RunUntil([&] { return pair.waiterHandler.moves > before; })) {
            state.SkipWithError("the move did not arrive");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MoveOverLink)
    ->ArgName("tls")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
}  // namespace tolvan
