#include "model/media_playback/wyx_users.h"

#include "archive/access.h"
#include "archive/member_io.h"
#include "archive/stream.h"

#include <QCoreApplication>

namespace Wyx {

// ---- users ----

void User::load(Archive::InStream& in)
{
    in >> name >> userNumber >> userFlag;
    data.clear();
    if (in.version >= 189) {
        in >> data;
    } else {
        QString dropped;
        in >> dropped;
    }
}

void User::save(Archive::OutStream& out) const
{
    out << name << quint8(userNumber) << quint8(userFlag) << data;
}

std::unique_ptr<Archive::ObjectBase> User::clone() const
{
    return std::make_unique<User>(*this);
}

QString User::displayName(std::uint32_t id, Archive::DatabaseId databaseId)
{
    if (id == 0xFFFFFFFFu)
        return QString();
    Archive::ConstObjectPtr<User> user;
    try {
        user = Archive::get(_getArrayId(), id, databaseId);
    } catch (const Archive::archive_exception&) {
        return QString();
    }
    if (!user)
        return QString();
    if (!user->name.isEmpty())
        return user->name;
    return QCoreApplication::translate("Wyx", "User") + QLatin1Char(' ') + QString::number(user->userNumber);
}

std::uint32_t User::countUnflaggedUsers(Archive::DatabaseId databaseId)
{
    std::uint32_t count = 0;
    try {
        Archive::ArrayIterator users = Archive::getIterator(_getArrayId(), databaseId);
        while (users.next()) {
            const auto* user = dynamic_cast<const User*>(users.get().object());
            if (user && user->userFlag == 0)
                ++count;
        }
    } catch (const Archive::archive_exception&) {
        return 0;
    }
    return count;
}

// ---- credentials ----

void Credentials::load(Archive::InStream& in)
{
    in >> userName >> password;
}

void Credentials::save(Archive::OutStream& out) const
{
    out << userName << password;
}

void PasswordStore::load(Archive::InStream& in)
{
    m_entries.clear();
    in.beginTag(Archive::TagMap);
    // An entry is at least its key's tag, type and text and an empty text.
    const quint32 count = in.readCount(2 + 1 + 4 + 4);
    for (quint32 i = 0; i < count; ++i) {
        NodeKey key;
        Archive::readRecord(in, key);
        Credentials entry;
        if (in.version > 366) {
            Archive::readRecord(in, entry);
        } else {
            entry.userName = LegacyUserName;
            in >> entry.password;
        }
        m_entries[key] = entry;
    }
    in.endTag(Archive::TagMap);
}

void PasswordStore::save(Archive::OutStream& out) const
{
    out.beginTag(Archive::TagMap, true);
    out << quint32(m_entries.size());
    for (const auto& [key, entry] : m_entries) {
        Archive::writeRecord(out, key);
        Archive::writeRecord(out, entry);
    }
    out.endTag(Archive::TagMap);
}

std::unique_ptr<Archive::ObjectBase> PasswordStore::clone() const
{
    return std::make_unique<PasswordStore>(*this);
}

Credentials PasswordStore::credentials(const NodeKey& key) const
{
    const auto found = m_entries.find(key);
    return found == m_entries.end() ? Credentials() : found->second;
}

} // namespace Wyx
