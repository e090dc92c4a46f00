#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QString>

struct ServerConfig;

// The certificate the link is served with: the files Config.ini names (TlsCertFile, TlsKeyFile),
// or a self-signed one made at the first start beside Config.ini (its key readable by the owner
// only). False with the reason when neither works.
bool LoadLinkCertificate(const ServerConfig &config, QSslCertificate *certificate, QSslKey *key,
                         QString *error);
// "AB:CD:…": the SHA-256 fingerprint clients pin.
QString Fingerprint(const QSslCertificate &certificate);
