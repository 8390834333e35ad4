#include "net/router/PortMapper.h"

#include <QThread>

#include "net/router/MappingWorker.h"

namespace tolvan::router {

namespace {
// The number no request carries: nothing wanted.
constexpr int kNoRequest = 0;
}  // namespace

PortMapper::PortMapper(MappingTimes times, QObject* parent)
    : QObject(parent),
      times_(times),
      wanted_(std::make_shared<std::atomic<int>>(kNoRequest)),
      thread_(new QThread),
      worker_(new MappingWorker(times, wanted_)) {
    thread_->setObjectName(QStringLiteral("router"));
    worker_->moveToThread(thread_);
    connect(worker_, &MappingWorker::Reported, this, &PortMapper::Take);
    thread_->start();
}

PortMapper::~PortMapper() {
    Stop();
    // Quitting goes through the worker's queue, so the removal ahead of it is made first.
    QMetaObject::invokeMethod(worker_, [thread = thread_] { thread->quit(); });
    if (thread_->wait(std::chrono::milliseconds(times_.quitWait).count())) {
        delete worker_;
        delete thread_;
    }
    // Otherwise the worker is still inside a call to the router: the thread
    // and its worker are left to the end of the process rather than waited for.
}

void PortMapper::Start(std::uint16_t port) {
    if (started_) Stop();
    started_ = true;
    const int request = ++lastRequest_;
    wanted_->store(request);
    QMetaObject::invokeMethod(worker_,
                              [worker = worker_, port, request] { worker->Open(port, request); });
}

void PortMapper::Stop() {
    if (!started_) return;
    started_ = false;
    wanted_->store(kNoRequest);
    externalAddress_.clear();
    last_.reset();
    QMetaObject::invokeMethod(worker_, [worker = worker_] { worker->Close(); });
}

void PortMapper::Take(const MappingOutcome& outcome, int request) {
    // A removal is news whenever it comes; anything else only while its
    // request is still the one wanted.
    const bool removal = outcome.kind == MappingOutcome::Kind::Removed;
    if (!removal && (!started_ || request != wanted_->load())) return;
    if (!removal && last_ == outcome) return;
    if (!removal) last_ = outcome;
    if (outcome.kind == MappingOutcome::Kind::Mapped) {
        externalAddress_ = QString::fromStdString(outcome.externalAddress);
    } else if (!IsReachable(outcome)) {
        externalAddress_.clear();
    }
    emit OutcomeReported(outcome);
}

}  // namespace tolvan::router
