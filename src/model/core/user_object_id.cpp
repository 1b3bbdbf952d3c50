/*
 * Reads and writes two small value records field by field, with no framing or version check of
 * their own. Names set in code lose their line feeds, but loading bypasses that step, so a name
 * from a stream may still hold one.
 */
#include "model/core/user_object_id.h"

#include "archive/stream.h"
#include "model/core/space_location.h"

namespace Tarnel {

QString sanitisedUserString(const QString& text)
{
    QString copy = text;
    copy.replace(QChar(u'\n'), QChar(u' '));
    return copy;
}

} // namespace Tarnel

UserObjectId::UserObjectId(std::uint32_t number, const QString& name)
    : userNumber(number)
    , userName(Tarnel::sanitisedUserString(name))
{
}

void UserObjectId::setUserName(const QString& name)
{
    userName = Tarnel::sanitisedUserString(name);
}

void UserObjectId::load(Archive::InStream& in)
{
    in >> userNumber >> userName;
}

void UserObjectId::save(Archive::OutStream& out) const
{
    out << userNumber << userName;
}

void SpaceLocation::load(Archive::InStream& in)
{
    in >> spaceId >> position;
}

void SpaceLocation::save(Archive::OutStream& out) const
{
    out << spaceId << position;
}
