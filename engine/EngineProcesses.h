// No engine outlives the program. Every engine process is tracked from its
// start until it has ended; one still running when the application quits is
// ended there and then, before main returns: asked to quit, its input closed,
// then SIGTERM, then SIGKILL, each after a bounded wait, and reaped. While the
// program runs nothing here waits: an engine let go of mid-run ends on its
// own (UciEngine's hand-over). Should the program itself be killed, the
// kernel kills its engines (PR_SET_PDEATHSIG, set in the child before exec).
#pragma once

#include <QProcess>
#include <chrono>

namespace tolvan {

class EngineProcesses {
  public:
    // The longest an engine gets to quit when asked, and then to end on SIGTERM.
    static constexpr std::chrono::milliseconds kQuitWait{1000};
    static constexpr std::chrono::milliseconds kTerminateWait{500};

    // Makes `process`, not yet started, die with the program: its child is
    // killed by the kernel when this process ends, however it ends.
    static void DieWithProgram(QProcess& process);

    // Tracks a started process until it finishes or is destroyed; the first
    // one ties EndAll to the application's aboutToQuit.
    static void Track(QProcess* process);

    // Ends every tracked process now and waits for each (bounded: about
    // kQuitWait + kTerminateWait in all). Only for the program's end.
    static void EndAll();

    // Tracked processes still running.
    static int Running();
};

}  // namespace tolvan
