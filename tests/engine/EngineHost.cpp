// A program that runs one engine (the program named by its argument) and
// prints the engine's process id once it is ready, then waits to be killed:
// the engine must not outlive it.
#include <QCoreApplication>
#include <cstdio>

#include "engine/UciEngine.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    tolvan::UciEngine engine;
    QObject::connect(&engine, &tolvan::UciEngine::Ready, [&engine] {
        std::printf("%lld\n", static_cast<long long>(engine.ProcessId()));
        std::fflush(stdout);
    });
    QObject::connect(&engine, &tolvan::UciEngine::Failed, [] { QCoreApplication::exit(1); });
    engine.Start(QString::fromLocal8Bit(argv[1]));
    return app.exec();
}
