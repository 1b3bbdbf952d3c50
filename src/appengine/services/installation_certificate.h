#pragma once

// The key pair and self-signed certificate of this installation, which the
// IO modules' secure servers use when a project brings none of its own.
// Made on first use and kept in the user's local data folder, readable by
// its owner only; no two installations share a key.

#include <QString>

namespace InstallationCertificate {

// The PEM file holding the certificate and the private key, created when
// missing or unreadable; empty when it cannot be made (the modules then
// run without secure servers).
QString path();
// Creates a new key pair and certificate at the path (replacing the file
// whole, owner-only); false when that fails.
bool create(const QString& filePath, const QString& commonName);

} // namespace InstallationCertificate
