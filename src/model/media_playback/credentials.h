#pragma once

// The user name and password for one controller, which the media-playback
// project logs in with. The credentials are secrets: nothing here prints or
// logs them. Controllers check the password as typed, so it is kept as given
// rather than as a digest.

#include "archive/record_code.h"
#include "model/output/node_key.h"

#include <QString>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

namespace Wyx {

class Credentials
{
public:
    ARCHIVE_RECORD_CODE(Credentials, 511)

    Credentials() = default;
    Credentials(const QString& userName, const QString& password) : userName(userName), password(password) {}

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const Credentials&) const = default;

    QString userName;
    QString password;
};

} // namespace Wyx
