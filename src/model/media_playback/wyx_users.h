#pragma once

// Users of the media-playback project and the credentials the project logs
// into each controller with. The credentials are secrets: nothing here prints
// or logs them. Controllers check the password as typed, so it is kept as
// given rather than as a digest.

#include "archive/object_base.h"
#include "archive/record_code.h"
#include "model/media_playback/wyx_project.h"
#include "model/output/node_key.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>

namespace Wyx {

// A user account of the project; array 11 of the media database.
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

// The user name and password for one controller.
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

// The credentials per controller, keyed by the controller's node key.
class PasswordStore : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(381)

    // The user name of the older form, which held one password per controller.
    static inline const QString LegacyUserName = QStringLiteral("admin");

    // Archives up to 366 hold one password per controller, which becomes
    // the credentials of the user "admin".
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    void setCredentials(const NodeKey& key, const Credentials& credentials) { m_entries[key] = credentials; }
    // Two empty texts when the key has none.
    Credentials credentials(const NodeKey& key) const;

    const std::map<NodeKey, Credentials>& getEntries() const { return m_entries; }

private:
    std::map<NodeKey, Credentials> m_entries;
};

} // namespace Wyx
