/*
 * Streams a user account and answers two queries on the users of a database. Both queries catch
 * archive_exception and return an empty text or 0, so callers need not handle a failed lookup.
 */
#include "model/media_playback/user.h"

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
        // The old text has to be read although it is not kept, or whatever follows in the stream
        // would be read from the wrong place.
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
    // A user without a name and with number 3 shows as the translated word "User" followed by "
    // 3".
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
            // An object that is not a User casts to null and is not counted.
            if (user && user->userFlag == 0)
                ++count;
        }
    } catch (const Archive::archive_exception&) {
        // A walk that fails part-way gives 0, not the count reached so far.
        return 0;
    }
    return count;
}

} // namespace Wyx
