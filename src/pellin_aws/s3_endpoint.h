#pragma once

// Where the object store is reached. Objects are addressed as
// bucket.s3-region.domain over https; a loopback domain (a local stand-in of
// the store) is addressed by path, bucket first, and may use plain http.
// Plain http anywhere else is refused: uploads carry signed requests.

#include <QString>

namespace PellinS3 {

struct Endpoint
{
    QString scheme = QStringLiteral("https");
    QString domain = QStringLiteral("amazonaws.com");
    int port = -1;

    bool isLoopback() const;
};

} // namespace PellinS3
