// This copy's identity kept in the data folder, made on first need: one PEM
// file holding the private key and its certificate, readable by the user only.
#pragma once

#include <QString>
#include <optional>

#include "net/TlsIdentity.h"

namespace tolvan {

// $XDG_DATA_HOME/Tolvan/identity.pem (its folder made when missing).
QString IdentityPath();

// The identity on file. A file that is missing, damaged, or not private to
// this user is replaced by a new identity; `said` then holds a line for the
// event log when there was a file before, or when the new one could not be
// kept (it still serves this run). nullopt only when no identity can be made.
std::optional<TlsIdentity> LoadOrMakeIdentity(const QString& path, QString* said);

}  // namespace tolvan
