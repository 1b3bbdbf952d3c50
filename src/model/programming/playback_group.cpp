/*
 * Stores a playback group as its user id record and builds the text shown for it. The static
 * getDisplayName finds the group in the current database, then leaves the formatting to the member
 * overload.
 */
#include "model/programming/playback_group.h"

#include "archive/access.h"
#include "archive/member_io.h"
#include "archive/stream.h"

#include <QCoreApplication>

void PlaybackGroup::load(Archive::InStream& in)
{
    Archive::readRecord(in, userId);
}

void PlaybackGroup::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, userId);
}

std::unique_ptr<Archive::ObjectBase> PlaybackGroup::clone() const
{
    return std::make_unique<PlaybackGroup>(*this);
}

QString PlaybackGroup::getDisplayName(std::uint32_t groupId, bool withNumber, bool* madeFromNumber)
{
    // Every empty return in this function comes before madeFromNumber is written, so callers must
    // initialise it.
    if (groupId == NoGroup || Archive::getCurrentDatabase() == Archive::NO_ID)
        return {};
    Archive::ConstObjectPtr<PlaybackGroup> group;
    try {
        group = Archive::getFromContext(_getArrayId(), groupId);
    } catch (const Archive::archive_exception&) {
        return {}; // no such array, or the database closed meanwhile
    }
    return group ? group->getDisplayName(withNumber, madeFromNumber) : QString();
}

QString PlaybackGroup::getDisplayName(bool withNumber, bool* madeFromNumber) const
{
    const bool fromNumber = userId.userName.isEmpty();
    const QString number = QString::number(userId.userNumber);
    // Group 7 with the number requested gives "7: Group 7" when unnamed and "7: Front" when named
    // "Front"; just the made-up text is translated.
    const QString text = fromNumber ? QCoreApplication::translate("PlaybackGroup", "Group %1").arg(number)
                                    : userId.userName;
    if (madeFromNumber)
        *madeFromNumber = fromNumber;
    return withNumber ? number + QStringLiteral(": ") + text : text;
}
