// Time from one copy's SendLine to the other copy's HandleLine over a real
// loopback connection, without the deliberate pause after each line.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <chrono>

#include "CountingHandler.h"
#include "net/EncodeLine.h"
#include "net/LineFramer.h"
#include "net/ReceiveLines.h"
#include "net/WSocket.h"

namespace tolvan {
namespace {

// Each wait, whether for the connection or for one line, gives up after five seconds.
constexpr int kTimeoutMs = 5000;

// Runs the event loop until `done` holds; false when the time ran out.
template <class Done>
bool RunUntil(Done&& done) {
    QDeadlineTimer deadline(kTimeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        // WaitForMoreEvents blocks up to 10 ms for socket activity instead of spinning.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

struct LinkedPair {
    WSocket listener, sender, receiver;
    LineFramer framer;
    bench::CountingHandler handler;

    bool Open() {
        // Port 0 lets the system pick a free port, which LocalPort reads back for the dial.
        if (!listener.Listen(QHostAddress::LocalHost, 0)) return false;
        // Both connections are made before Connect, so the incoming session and its first data
        // reach their handlers.
        QObject::connect(&listener, &WSocket::sessionAvailable,
                         [this] { listener.AcceptInto(receiver); });
        QObject::connect(&receiver, &WSocket::dataAvailable,
                         [this] { ReceiveLines(receiver, framer, handler, handler); });
        sender.Connect("127.0.0.1", listener.LocalPort());
        // Open succeeds only once both ends report Connected.
        return RunUntil([this] {
            return sender.state() == WSocket::State::Connected &&
                   receiver.state() == WSocket::State::Connected;
        });
    }
};

void BM_SendLineToHandleLine(benchmark::State& state) {
    LinkedPair pair;
    if (!pair.Open()) {
        state.SkipWithError("could not connect over loopback");
        return;
    }
    for (auto _ : state) {
        // Each iteration sends one line and waits until moves passes its old value, so each
        // iteration times one full trip. The wait needs this line to reach OnMove.
        const std::int64_t before = pair.handler.moves;
        pair.sender.SendStr(QByteArray::fromStdString(EncodeLine("mov2,8,5,8,炮2平5")));
        if (!RunUntil([&] { return pair.handler.moves > before; })) {
            state.SkipWithError("the line did not arrive");
            return;
        }
    }
    // One item per line delivered.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SendLineToHandleLine)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace tolvan
