// This copy's identity on an encrypted link: a key pair and a self-signed
// certificate for it. Peers tell copies apart by the certificate's
// fingerprint, so nothing in the certificate needs to be trusted by anyone.
#pragma once

#include <QByteArray>
#include <QSslCertificate>
#include <QSslKey>
#include <optional>

namespace tolvan {

struct TlsIdentity {
    QSslKey key;
    QSslCertificate certificate;
};

// A new EC P-256 key and a certificate for it, both as PEM, the key first;
// empty when the crypto library refuses.
QByteArray MakeIdentityPem();

// The key and certificate from PEM text as MakeIdentityPem writes it; nullopt
// when either is missing or damaged, or the certificate is not the key's.
std::optional<TlsIdentity> IdentityFromPem(const QByteArray& pem);

// What identifies a peer: SHA-256 of the certificate's DER form (32 bytes).
QByteArray Fingerprint(const QSslCertificate& certificate);

}  // namespace tolvan
