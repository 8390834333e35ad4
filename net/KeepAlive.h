// Lets TCP itself notice a connection whose other end has gone silent.
#pragma once

#include <QtGlobal>

#include "net/LinkTimes.h"

namespace tolvan {

// Switches on keep-alive probes on a connected socket and limits how long
// sent data may stay unacknowledged. False when the system refused any of it;
// the connection is usable all the same.
bool ApplyKeepAlive(qintptr descriptor, const KeepAliveTimes& times);

}  // namespace tolvan
