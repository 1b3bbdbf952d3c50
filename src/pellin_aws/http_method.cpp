/*
 * Translates the method enumeration into the word sent on the wire.
 */
#include "pellin_aws/http_method.h"

QByteArray httpMethodName(HttpMethod method)
{
    // No default label, so a compiler with switch warnings enabled can point out an enumerator
    // added without a word here.
    switch (method) {
    case HttpMethod::OPTIONS: return QByteArrayLiteral("OPTIONS");
    case HttpMethod::GET: return QByteArrayLiteral("GET");
    case HttpMethod::HEAD: return QByteArrayLiteral("HEAD");
    case HttpMethod::POST: return QByteArrayLiteral("POST");
    case HttpMethod::PUT: return QByteArrayLiteral("PUT");
    case HttpMethod::DELETE: return QByteArrayLiteral("DELETE");
    case HttpMethod::TRACE: return QByteArrayLiteral("TRACE");
    case HttpMethod::CONNECT: return QByteArrayLiteral("CONNECT");
    }
    return QByteArrayLiteral("UNHANDLED");
}
