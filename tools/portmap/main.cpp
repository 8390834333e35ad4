// tolvan-portmap: listens on the waiting port as the program does, asks the
// home router to open it, and prints each outcome as
//   <milliseconds since start> <kind> <text>
// A caller gets the version line and is hung up on. SIGTERM, SIGINT or the
// end of standard input remove the mapping and end the tool.
//   tolvan-portmap [--port N] [--no-map] [--discovery MS] [--natpmp-wait MS] [--lease S]
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <cstdio>
#include <string>

#include "StopSignal.h"
#include "net/Protocol.h"
#include "net/router/PortMapper.h"

namespace {

using tolvan::router::MappingOutcome;

// How long the tool waits for the router to confirm a removal before it exits anyway.
constexpr int kRemovalWaitMs = 3000;

class Printer {
  public:
    Printer() { clock_.start(); }
    void Line(const char* kind, const std::string& text) const {
        std::printf("%lld %s %s\n", static_cast<long long>(clock_.elapsed()), kind, text.c_str());
        std::fflush(stdout);
    }

  private:
    QElapsedTimer clock_;
};

tolvan::router::MappingTimes TimesFrom(const QCommandLineParser& args) {
    tolvan::router::MappingTimes times;
    if (args.isSet("discovery"))
        times.discovery = std::chrono::milliseconds(args.value("discovery").toInt());
    if (args.isSet("natpmp-wait"))
        times.natPmpWait = std::chrono::milliseconds(args.value("natpmp-wait").toInt());
    if (args.isSet("lease")) times.lease = std::chrono::seconds(args.value("lease").toInt());
    return times;
}

void GreetAndHangUp(QTcpSocket* caller) {
    const std::string line = std::string(tolvan::kVersionLine) + std::string(tolvan::kLineEnd);
    caller->write(line.data(), static_cast<qint64>(line.size()));
    caller->disconnectFromHost();
    QObject::connect(caller, &QTcpSocket::disconnected, caller, &QObject::deleteLater);
}

// A mapping in place is worth waiting for its removal; a search still going
// on is left to the mapper's destructor, which waits for it only so long.
bool HoldsMapping(const tolvan::router::PortMapper& mapper) {
    const auto& last = mapper.LastOutcome();
    return mapper.IsStarted() && last && tolvan::router::IsReachable(*last);
}

}  // namespace

int main(int argc, char** argv) {
    const Printer print;
    QCoreApplication app(argc, argv);
    QCommandLineParser args;
    args.addHelpOption();
    args.addOptions(
        {{"port", "The port to listen on and map.", "N", QString::number(tolvan::kPort)},
         {"no-map", "Listen only; never speak to the router."},
         {"discovery", "UPnP discovery time.", "MS"},
         {"natpmp-wait", "Extra wait for a NAT-PMP answer.", "MS"},
         {"lease", "Lease asked for.", "S"}});
    args.process(app);
    const auto port = static_cast<std::uint16_t>(args.value("port").toUInt());

    tolvan::router::PortMapper mapper(TimesFrom(args));
    QTcpServer server;
    if (!server.listen(QHostAddress::Any, port)) {
        print.Line("listen-failed", server.errorString().toStdString());
        return 1;
    }
    print.Line("listening", std::to_string(port));
    QObject::connect(&server, &QTcpServer::newConnection, [&server] {
        while (QTcpSocket* caller = server.nextPendingConnection()) GreetAndHangUp(caller);
    });

    QObject::connect(&mapper, &tolvan::router::PortMapper::OutcomeReported,
                     [&](const MappingOutcome& outcome) {
                         print.Line(KindName(outcome.kind), OutcomeText(outcome));
                         if (outcome.kind == MappingOutcome::Kind::Removed && !mapper.IsStarted()) {
                             app.quit();
                         }
                     });
    if (!args.isSet("no-map")) mapper.Start(port);

    StopSignal stop;
    QObject::connect(&stop, &StopSignal::Stopped, [&] {
        server.close();
        const bool wait = HoldsMapping(mapper);
        mapper.Stop();
        if (!wait) return app.quit();
        QTimer::singleShot(kRemovalWaitMs, &app, &QCoreApplication::quit);
    });
    const int status = app.exec();
    print.Line("stopped", "");
    return status;
}
