// The display names of groups, tags and tag sets (declared in text_utils.h).

#include "text_utils/text_utils.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/group.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"

#include <QCoreApplication>

namespace TextUtils {

namespace {

// An id of 0xFFFFFFFF, a closed database and an archive exception all end in a null pointer, so
// callers need just one test. The first two are checked before the archive is asked for the
// object.
template <class T>
Archive::ConstObjectPtr<T> findNamedObject(std::uint32_t id, Archive::DatabaseId databaseId)
{
    if (id == 0xFFFFFFFFu || !Archive::isDatabaseOpen(databaseId))
        return {};
    try {
        return Archive::findObject<T>(id, databaseId);
    } catch (const Archive::archive_exception&) {
        return {};
    }
}

} // namespace

// Four ids at the top of the 16-bit range are fixed names, answered before any lookup: they work
// without an open database, never get a number prefix and leave `defaulted` untouched.
QString groupName(std::uint32_t groupId, bool numberPrefix, bool* defaulted, Archive::DatabaseId databaseId)
{
    switch (groupId) {
    case 0xFFFCu:
        return QCoreApplication::translate("TextUtils", "Audio");
    case 0xFFFDu:
        return QCoreApplication::translate("TextUtils", "Controllers");
    case 0xFFFEu:
        return QCoreApplication::translate("TextUtils", "Scenes");
    case 0xFFFFu:
        return QCoreApplication::translate("TextUtils", "DALI");
    default:
        break;
    }
    const auto group = findNamedObject<Group>(groupId, databaseId);
    if (!group)
        return {};
    QString name = group->getUserName();
    // Written only once the group is found, and before `name` is replaced below, since afterwards
    // it would no longer be empty.
    if (defaulted)
        *defaulted = name.isEmpty();
    if (name.isEmpty())
        name = QCoreApplication::translate("TextUtils", "Group %1").arg(group->getUserNumber());
    // Number 0 gets no prefix. An unnamed group with number 3 reads "3: Group 3" with the prefix
    // and "Group 3" without.
    if (numberPrefix && group->getUserNumber() != 0)
        return QString::number(group->getUserNumber()) + QStringLiteral(": ") + name;
    return name;
}

// Gives the numbered text even when the tag has a user name. tagName builds the same text for
// unnamed tags, so the two must be changed together.
QString tagDefaultName(std::uint32_t tagId, Archive::DatabaseId databaseId)
{
    const auto tag = findNamedObject<Tag>(tagId, databaseId);
    return tag ? QCoreApplication::translate("TextUtils", "Tag %1").arg(tag->getUserNumber()) : QString();
}

QString tagName(std::uint32_t tagId, bool* defaulted, Archive::DatabaseId databaseId)
{
    const auto tag = findNamedObject<Tag>(tagId, databaseId);
    // A missing tag gives an empty text and leaves `defaulted` as the caller set it.
    if (!tag)
        return {};
    const QString& name = tag->getUserName();
    if (defaulted)
        *defaulted = name.isEmpty();
    return name.isEmpty() ? QCoreApplication::translate("TextUtils", "Tag %1").arg(tag->getUserNumber()) : name;
}

// These texts are translated in the context "TagSet::Type", unlike the "TextUtils" of the other
// names here. An unlisted type gives an empty text.
QString tagSetTypeName(std::uint32_t type)
{
    switch (type) {
    case TagSet::Occupancy:
        return QCoreApplication::translate("TagSet::Type", "Occupancy");
    case TagSet::DayNight:
        return QCoreApplication::translate("TagSet::Type", "Day or night");
    case TagSet::TwentyFourHourRhythm:
        return QCoreApplication::translate("TagSet::Type", "24-hour rhythm");
    case TagSet::TypeOfDay:
        return QCoreApplication::translate("TagSet::Type", "Type of day");
    case TagSet::OpeningTimes:
        return QCoreApplication::translate("TagSet::Type", "Opening times");
    case TagSet::Emergency:
        return QCoreApplication::translate("TagSet::Type", "Emergency");
    case TagSet::Season:
        return QCoreApplication::translate("TagSet::Type", "Season");
    case TagSet::Daylight:
        return QCoreApplication::translate("TagSet::Type", "Daylight");
    case TagSet::RotaryDial:
        return QCoreApplication::translate("TagSet::Type", "Rotary dial");
    case TagSet::CorvaneOutput:
        return QCoreApplication::translate("TagSet::Type", "Corvane Output");
    case TagSet::Custom:
        return QCoreApplication::translate("TagSet::Type", "Custom");
    default:
        return {};
    }
}

TagSetName tagSetName(std::uint32_t tagSetId, bool numberPrefix, Archive::DatabaseId databaseId)
{
    const auto tagSet = findNamedObject<TagSet>(tagSetId, databaseId);
    if (!tagSet)
        return {};
    TagSetName result{tagSet->getUserName(), tagSet->getUserName().isEmpty()};
    if (result.defaulted) {
        // An unnamed custom set shows its number, such as "Custom 4". Other unnamed sets show just
        // their type, so two of the same type read alike unless the prefix is on.
        result.text = tagSet->getType() == TagSet::Custom
                          ? QCoreApplication::translate("TextUtils", "Custom %1").arg(tagSet->getUserNumber())
                          : tagSetTypeName(tagSet->getType());
    }
    // Unlike in groupName, number 0 is prefixed too, giving "0: " and the text.
    if (numberPrefix)
        result.text = QString::number(tagSet->getUserNumber()) + QStringLiteral(": ") + result.text;
    return result;
}

} // namespace TextUtils
