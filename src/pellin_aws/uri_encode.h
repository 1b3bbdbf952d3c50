#pragma once

// Percent-encoding of URI parts as object stores and Signature Version 4 want
// it: unreserved bytes stay, everything else (every byte of a non-ASCII
// letter's UTF-8 form too) becomes %XX in upper case.

#include <QByteArray>

class QString;

// "/" stays unless `encodeSlash` is true, then it is "%2F".
QByteArray uriEncode(const QString& text, bool encodeSlash);
