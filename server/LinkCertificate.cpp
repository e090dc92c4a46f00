/*
 * Supplies the link's TLS certificate and key. When neither file exists, it creates an EC P-256
 * key and a self-signed certificate in memory, then saves both with restrictive permissions. It
 * then reads the files back exactly as it would read a configured pair, so generated and
 * configured pairs load the same way. Fingerprint formats the certificate's SHA-256 digest as
 * colon-separated upper-case hex pairs.
 */
#include "LinkCertificate.h"

#include "ServerConfig.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>

namespace {
// Copies the memory BIO's contents into a QByteArray; the BIO keeps its own buffer, so the copy
// must be taken before BIO_free.
QByteArray BioBytes(BIO *bio)
{
    char *data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    return QByteArray(data, int(n));
}

// A P-256 key and a self-signed certificate for ten years.
bool Generate(QByteArray *certPem, QByteArray *keyPem)
{
    EVP_PKEY *pkey = EVP_EC_gen("P-256");
    X509 *x = X509_new();
    bool ok = pkey && x;
    if (ok) {
        unsigned char serial[16];
        RAND_bytes(serial, sizeof serial);
        // ASN.1 integers are signed, so clearing the top bit keeps the 128-bit random serial
        // positive.
        serial[0] &= 0x7f;
        BIGNUM *bn = BN_bin2bn(serial, sizeof serial, nullptr);
        BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(x));
        BN_free(bn);
        // Version values count from zero, so 2 makes an X.509 v3 certificate.
        X509_set_version(x, 2);
        // Valid from an hour ago, so a peer whose clock runs slightly behind still accepts it,
        // until 3650 days ahead.
        X509_gmtime_adj(X509_getm_notBefore(x), -3600);
        X509_gmtime_adj(X509_getm_notAfter(x), 3650L * 86400);
        X509_set_pubkey(x, pkey);
        X509_NAME *name = X509_get_subject_name(x);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char *>("TolvServer"), -1, -1, 0);
        // Issuer equals subject, and the certificate is signed below with its own key:
        // self-signed.
        X509_set_issuer_name(x, name);
        ok = X509_sign(x, pkey, EVP_sha256()) > 0;
    }
    if (ok) {
        BIO *c = BIO_new(BIO_s_mem());
        BIO *k = BIO_new(BIO_s_mem());
        ok = PEM_write_bio_X509(c, x)
            && PEM_write_bio_PrivateKey(k, pkey, nullptr, nullptr, 0, nullptr, nullptr);
        *certPem = BioBytes(c);
        *keyPem = BioBytes(k);
        BIO_free(c);
        BIO_free(k);
    }
    // Both free functions accept null, so this cleanup also covers a failed allocation above.
    X509_free(x);
    EVP_PKEY_free(pkey);
    return ok;
}

bool WriteFile(const QString &path, const QByteArray &bytes, QFile::Permissions permissions)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves no half-written file; permissions are set afterwards on the final path.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        return false;
    return QFile::setPermissions(path, permissions);
}
} // namespace

QString Fingerprint(const QSslCertificate &certificate)
{
    // A 32-byte digest gives 64 hex digits, joined as 32 pairs into 95 characters.
    const QByteArray hex = certificate.digest(QCryptographicHash::Sha256).toHex().toUpper();
    QStringList pairs;
    for (int i = 0; i < hex.size(); i += 2)
        pairs << QString::fromLatin1(hex.mid(i, 2));
    return pairs.join(QLatin1Char(':'));
}

bool LoadLinkCertificate(const ServerConfig &config, QSslCertificate *certificate, QSslKey *key,
                         QString *error)
{
    const QDir folder(config.folder);
    const QString certPath = folder.absoluteFilePath(config.tlsCertFile);
    const QString keyPath = folder.absoluteFilePath(config.tlsKeyFile);
    // Generation happens only when both files are missing; if just one exists, nothing is written
    // and opening the other below fails with an error.
    if (!QFile::exists(certPath) && !QFile::exists(keyPath)) {
        QByteArray certPem, keyPem;
        if (!Generate(&certPem, &keyPem)) {
            *error = QStringLiteral("cannot make a certificate for the link");
            return false;
        }
        // The key is written first and stays owner-only; the certificate may be read by group and
        // others.
        if (!WriteFile(keyPath, keyPem, QFile::ReadOwner | QFile::WriteOwner)
            || !WriteFile(certPath, certPem,
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther)) {
            *error = QStringLiteral("cannot write %1 and %2").arg(certPath, keyPath);
            return false;
        }
    }
    QFile c(certPath), k(keyPath);
    if (!c.open(QIODevice::ReadOnly) || !k.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1 or %2").arg(certPath, keyPath);
        return false;
    }
    *certificate = QSslCertificate(c.readAll(), QSsl::Pem);
    const QByteArray keyBytes = k.readAll();
    *key = QSslKey(keyBytes, QSsl::Ec, QSsl::Pem);
    if (key->isNull())
        *key = QSslKey(keyBytes, QSsl::Rsa, QSsl::Pem);
    if (certificate->isNull() || key->isNull()) {
        *error = QStringLiteral("%1 or %2 holds no usable certificate or key").arg(certPath, keyPath);
        return false;
    }
    return true;
}
