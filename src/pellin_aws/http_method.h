#pragma once

// The request methods of the in-house HTTP layer. The numbers are the ones the
// Signature Version 4 signer turns into the method word of its canonical request.

#include <QByteArray>

enum class HttpMethod : qint32 {
    OPTIONS = 0,
    GET = 1,
    HEAD = 2,
    POST = 3,
    PUT = 4,
    DELETE = 5,
    TRACE = 6,
    CONNECT = 7,
};

// The method word; "UNHANDLED" for a code outside the enumeration, which an
// object store refuses.
QByteArray httpMethodName(HttpMethod method);
