#include "net/TlsIdentity.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>

#include <QCryptographicHash>
#include <memory>

namespace tolvan {
namespace {

template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using PKey = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using Bio = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;

// The certificate never expires and is valid on any clock a peer may keep:
// a peer is known by its fingerprint, not by dates.
bool SetValidity(X509* cert) {
    return ASN1_TIME_set_string_X509(X509_getm_notBefore(cert), "20000101000000Z") == 1 &&
           ASN1_TIME_set_string_X509(X509_getm_notAfter(cert), "99991231235959Z") == 1;
}

bool SetSerial(X509* cert) {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) return false;
    bytes[0] &= 0x7f;  // a positive number
    BIGNUM* serial = BN_bin2bn(bytes, sizeof bytes, nullptr);
    const bool ok = serial && BN_to_ASN1_INTEGER(serial, X509_get_serialNumber(cert)) != nullptr;
    BN_free(serial);
    return ok;
}

Cert SelfSigned(EVP_PKEY* key) {
    Cert cert(X509_new());
    if (!cert || X509_set_version(cert.get(), 2) != 1 || !SetSerial(cert.get()) ||
        !SetValidity(cert.get()) || X509_set_pubkey(cert.get(), key) != 1)
        return nullptr;
    X509_NAME* name = X509_get_subject_name(cert.get());
    if (X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("Tolvan"), -1, -1,
                                   0) != 1 ||
        X509_set_issuer_name(cert.get(), name) != 1 ||
        X509_sign(cert.get(), key, EVP_sha256()) <= 0)
        return nullptr;
    return cert;
}

QByteArray BioText(BIO* bio) {
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return size > 0 ? QByteArray(data, static_cast<qsizetype>(size)) : QByteArray();
}

}  // namespace

QByteArray MakeIdentityPem() {
    PKey key(EVP_EC_gen("P-256"));
    if (!key) return {};
    Cert cert = SelfSigned(key.get());
    Bio out(BIO_new(BIO_s_mem()));
    if (!cert || !out ||
        PEM_write_bio_PrivateKey(out.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) !=
            1 ||
        PEM_write_bio_X509(out.get(), cert.get()) != 1)
        return {};
    return BioText(out.get());
}

std::optional<TlsIdentity> IdentityFromPem(const QByteArray& pem) {
    TlsIdentity identity{QSslKey(pem, QSsl::Ec), QSslCertificate(pem)};
    if (identity.key.isNull() || identity.certificate.isNull()) return std::nullopt;
    // The certificate's public key must be the key's own.
    Bio in(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())));
    PKey priv(in ? PEM_read_bio_PrivateKey(in.get(), nullptr, nullptr, nullptr) : nullptr);
    const QByteArray der = identity.certificate.toDer();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
    Cert cert(d2i_X509(nullptr, &p, static_cast<long>(der.size())));
    if (!priv || !cert || X509_check_private_key(cert.get(), priv.get()) != 1) return std::nullopt;
    return identity;
}

QByteArray Fingerprint(const QSslCertificate& certificate) {
    return QCryptographicHash::hash(certificate.toDer(), QCryptographicHash::Sha256);
}

}  // namespace tolvan
