#pragma once

// A user account of the project; array 11 of the media database.

#include "archive/object_base.h"
#include "model/media_playback/wyx_project.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace Wyx {

class User : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(405)
    static constexpr Archive::ArrayId _getArrayId() { return MediaArrays::User; }

    // Before archive 189 a text stands where the data is; it is dropped.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // The user's name, else "User <number>"; empty for the none id or no
    // such user in the database (0: the current one).
    static QString displayName(std::uint32_t id, Archive::DatabaseId databaseId = 0);
    // The users of the database whose flag is 0.
    static std::uint32_t countUnflaggedUsers(Archive::DatabaseId databaseId = 0);

    QString name;
    std::uint8_t userNumber = 255;
    std::uint8_t userFlag = 0;
    QByteArray data;
};

} // namespace Wyx
