#pragma once

// The object store's error document, and the address of an object.

#include <QByteArray>

class QUrl;
class QString;

namespace PellinS3 {

struct Endpoint;

struct S3Error
{
    QByteArray code;
    QByteArray message;
    QByteArray resource;
    QByteArray requestId;
};

// Largest answer body read as a document; a bigger one is no document of ours.
inline constexpr qint64 MaxDocumentSize = 256 * 1024;

// Reads "Error" and its children up to the first unknown one; anything else
// (another root, malformed or oversized text) leaves every field empty. The
// reader resolves no external entity.
S3Error parseS3Error(const QByteArray& body);

QUrl objectUrl(const QString& region, const QString& bucket, const QString& key);
QUrl objectUrl(const QString& region, const QString& bucket, const QString& key, const Endpoint& endpoint);

// An upload id or ETag is put into queries and documents: control characters
// (CR and LF among them) would change their meaning, so such values are refused.
bool isSafeToken(const QString& value);

} // namespace PellinS3
