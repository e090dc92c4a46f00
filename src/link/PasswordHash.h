#pragma once

#include <QString>

// Salted, slow password hashes: "pbkdf2-sha256$iterations$salt$key" (base64 salt and key).
namespace PasswordHash {
QString Make(const QString &password);
bool IsHash(const QString &stored);
bool Verify(const QString &password, const QString &stored);
} // namespace PasswordHash
