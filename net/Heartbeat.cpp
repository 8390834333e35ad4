#include "net/Heartbeat.h"

namespace tolvan {

Heartbeat::Heartbeat(std::chrono::milliseconds beatEvery, std::chrono::milliseconds silenceLimit,
                     QObject* parent)
    : QObject(parent) {
    beat_.setSingleShot(true);
    beat_.setInterval(beatEvery);
    silence_.setSingleShot(true);
    silence_.setInterval(silenceLimit);
    connect(&beat_, &QTimer::timeout, this, &Heartbeat::beatDue);
    connect(&silence_, &QTimer::timeout, this, [this] {
        Stop();
        emit peerSilent();
    });
}

void Heartbeat::Start() {
    running_ = true;
    beat_.start();
    silence_.start();
}

void Heartbeat::Stop() {
    running_ = false;
    beat_.stop();
    silence_.stop();
}

void Heartbeat::Wrote() {
    if (running_) beat_.start();
}

void Heartbeat::Heard() {
    if (running_) silence_.start();
}

}  // namespace tolvan
