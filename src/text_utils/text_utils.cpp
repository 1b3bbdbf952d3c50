#include "text_utils/text_utils.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/hardware.h"
#include "model/core/media_clip.h"
#include "model/core/remote_device.h"
#include "model/core/object_folder.h"
#include "model/core/group.h"
#include "model/core/space.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/core/trigger.h"
#include "model/core/trigger_script.h"
#include "model/interfaces/dali_interface.h"
#include "model/output/kinet_power_supply.h"
#include "model/output/universe.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <limits>

namespace TextUtils {

QString folderName(std::int64_t folderId)
{
    static const char* const fixed[] = {
        QT_TRANSLATE_NOOP("TextUtils", "Media"),
        QT_TRANSLATE_NOOP("TextUtils", "Custom Presets"),
        QT_TRANSLATE_NOOP("TextUtils", "Scenes"),
        QT_TRANSLATE_NOOP("TextUtils", "Recordings"),
    };
    if (folderId < 0)
        return QString();
    if (folderId < 4)
        return QCoreApplication::translate("TextUtils", fixed[folderId]);
    QString name;
    if (folderId <= 0xFFFFFFFF) {
        try {
            const Archive::ConstObjectPtr<ObjectFolder> folder(
                Archive::getFromContext(ObjectFolder::_getArrayId(), static_cast<Archive::ObjectId>(folderId)));
            if (folder)
                name = folder->getUserName();
        } catch (const Archive::archive_exception&) {
            // An id beyond the array names no folder.
        }
    }
    return name.isEmpty() ? QCoreApplication::translate("TextUtils", "Unnamed Folder") : name;
}

QString logCategoryName(std::uint32_t category)
{
    static constexpr std::array<const char*, 8> names = {
        QT_TRANSLATE_NOOP("QObject", "System"),  QT_TRANSLATE_NOOP("QObject", "Project"),
        QT_TRANSLATE_NOOP("QObject", "Time"),    QT_TRANSLATE_NOOP("QObject", "Output"),
        QT_TRANSLATE_NOOP("QObject", "IO"),      QT_TRANSLATE_NOOP("QObject", "Trigger"),
        QT_TRANSLATE_NOOP("QObject", "Controller API"), QT_TRANSLATE_NOOP("QObject", "DALI")};
    if (category >= names.size())
        return {};
    return QCoreApplication::translate("QObject", names[category]);
}

QString logLevelName(std::uint32_t level)
{
    static constexpr std::array<const char*, 6> names = {
        QT_TRANSLATE_NOOP("QObject", "Critical"), QT_TRANSLATE_NOOP("QObject", "Terse"),
        QT_TRANSLATE_NOOP("QObject", "Normal"),   QT_TRANSLATE_NOOP("QObject", "Extended"),
        QT_TRANSLATE_NOOP("QObject", "Verbose"),  QT_TRANSLATE_NOOP("QObject", "Debug")};
    if (level >= names.size())
        return {};
    return QCoreApplication::translate("QObject", names[level]);
}

QString triggerScriptName(const TriggerScript& script)
{
    const UserObjectId& id = script.getUserId();
    if (!id.userName.isEmpty())
        return id.userName;
    return QCoreApplication::translate("TextUtils", "Trigger Script %1").arg(id.userNumber);
}

QString triggerScriptName(std::uint32_t scriptId, Archive::DatabaseId databaseId)
{
    if (scriptId == 0xFFFFFFFFu || !Archive::isDatabaseOpen(databaseId))
        return {};
    const auto script = Archive::findObject<TriggerScript>(scriptId, databaseId);
    return script ? triggerScriptName(*script) : QString();
}

namespace {

// The common shape of an object's display name: its own name, else the
// default; the number in front when asked.
QString displayName(const UserIdentified& object, const QString& fallback, bool numberPrefix, bool* defaulted)
{
    QString name = object.getUserName();
    if (defaulted != nullptr)
        *defaulted = name.isEmpty();
    if (name.isEmpty())
        name = fallback;
    if (numberPrefix)
        return QString::number(object.getUserNumber()) + QStringLiteral(": ") + name;
    return name;
}

template <class T>
Archive::ConstObjectPtr<T> lookUp(std::uint32_t id, Archive::DatabaseId databaseId)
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

QString spaceName(std::uint32_t spaceId, bool numberPrefix, bool* defaulted, Archive::DatabaseId databaseId)
{
    const auto space = lookUp<Space>(spaceId, databaseId);
    if (!space)
        return {};
    const QString fallback = spaceId == Space::TopLevelSpaceId
                                 ? QCoreApplication::translate("TextUtils", "Project Space")
                                 : QCoreApplication::translate("TextUtils", "Space %1").arg(space->getUserNumber());
    return displayName(*space, fallback, numberPrefix, defaulted);
}

QString sceneName(std::uint32_t sceneId, bool numberPrefix, bool* defaulted, Archive::DatabaseId databaseId)
{
    const auto scene = lookUp<Scene>(sceneId, databaseId);
    if (!scene)
        return {};
    if (scene->getType() == Scene::Off) {
        if (defaulted != nullptr)
            *defaulted = true;
        return QCoreApplication::translate("TextUtils", "Off");
    }
    const QString fallback = Scene::getTypeName(scene->getType()) + QLatin1Char(' ')
                             + QString::number(scene->getUserNumber());
    return displayName(*scene, fallback, numberPrefix, defaulted);
}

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
    const auto group = lookUp<Group>(groupId, databaseId);
    if (!group)
        return {};
    QString name = group->getUserName();
    if (defaulted)
        *defaulted = name.isEmpty();
    if (name.isEmpty())
        name = QCoreApplication::translate("TextUtils", "Group %1").arg(group->getUserNumber());
    if (numberPrefix && group->getUserNumber() != 0)
        return QString::number(group->getUserNumber()) + QStringLiteral(": ") + name;
    return name;
}

QString timelineName(std::uint32_t timelineId, bool numberPrefix, Archive::DatabaseId databaseId)
{
    const auto timeline = lookUp<Timeline>(timelineId, databaseId);
    if (!timeline)
        return {};
    const UserObjectId& id = timeline->userObjectId;
    QString name = id.userName;
    if (name.isEmpty())
        name = QCoreApplication::translate("TextUtils", "Timeline %1").arg(id.userNumber);
    if (numberPrefix)
        return QString::number(id.userNumber) + QStringLiteral(": ") + name;
    return name;
}

QString staticSceneName(std::uint32_t sceneId, bool numberPrefix, Archive::DatabaseId databaseId)
{
    const auto scene = lookUp<StaticScene>(sceneId, databaseId);
    if (!scene)
        return {};
    return displayName(*scene, QCoreApplication::translate("TextUtils", "Scene %1").arg(scene->getUserNumber()),
                       numberPrefix, nullptr);
}

QString triggerName(std::uint32_t triggerId, bool numberPrefix, Archive::DatabaseId databaseId)
{
    const auto trigger = lookUp<Trigger>(triggerId, databaseId);
    return trigger ? triggerName(*trigger, numberPrefix) : QString();
}

QString triggerName(const Trigger& trigger, bool numberPrefix)
{
    return displayName(trigger, QCoreApplication::translate("TextUtils", "Trigger %1").arg(trigger.getUserNumber()),
                       numberPrefix, nullptr);
}

QString tagDefaultName(std::uint32_t tagId, Archive::DatabaseId databaseId)
{
    const auto tag = lookUp<Tag>(tagId, databaseId);
    return tag ? QCoreApplication::translate("TextUtils", "Tag %1").arg(tag->getUserNumber()) : QString();
}

QString tagName(std::uint32_t tagId, bool* defaulted, Archive::DatabaseId databaseId)
{
    const auto tag = lookUp<Tag>(tagId, databaseId);
    if (!tag)
        return {};
    return displayName(*tag, QCoreApplication::translate("TextUtils", "Tag %1").arg(tag->getUserNumber()), false,
                       defaulted);
}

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
    const auto tagSet = lookUp<TagSet>(tagSetId, databaseId);
    if (!tagSet)
        return {};
    TagSetName result{tagSet->getUserName(), tagSet->getUserName().isEmpty()};
    if (result.defaulted) {
        result.text = tagSet->getType() == TagSet::Custom
                          ? QCoreApplication::translate("TextUtils", "Custom %1").arg(tagSet->getUserNumber())
                          : tagSetTypeName(tagSet->getType());
    }
    if (numberPrefix)
        result.text = QString::number(tagSet->getUserNumber()) + QStringLiteral(": ") + result.text;
    return result;
}

QString mediaClipName(std::uint32_t clipId)
{
    if (clipId == 0xFFFFFFFFu || !Archive::isDatabaseOpen(0))
        return {};
    const auto clip = Archive::findObject<MediaClip>(clipId);
    if (!clip)
        return {};
    if (!clip->getUserName().isEmpty())
        return clip->getUserName();
    const QString file = QFileInfo(clip->getSourcePath()).fileName();
    if (!file.isEmpty())
        return file;
    return QCoreApplication::translate("TextUtils", "Media %1").arg(clip->getUserNumber());
}

QString kinetPowerSupplyName(std::uint32_t supplyId, bool numberPrefix, bool substitute, bool* wasEmpty)
{
    if (wasEmpty != nullptr)
        *wasEmpty = false;
    if (supplyId == 0xFFFFFFFFu || !Archive::isDatabaseOpen(0))
        return {};
    const auto supply = Archive::findObject<KinetPowerSupply>(supplyId);
    if (!supply)
        return {};
    const std::uint32_t number = supply->getUserNumber();
    QString name = supply->getUserName();
    if (wasEmpty != nullptr)
        *wasEmpty = name.isEmpty();
    if (name.isEmpty() && substitute)
        name = QCoreApplication::translate("TextUtils", "KiNET Power Supply %1").arg(number);
    if (numberPrefix)
        return QString::number(number) + QStringLiteral(": ") + name;
    return name;
}

namespace {

struct CapacityTexts
{
    std::uint32_t kind;
    const char* phrase;
    const char* noun;
};

// The source texts as the translators know them (typos included: changing a
// source text would lose every translation of it).
constexpr std::array<CapacityTexts, 30> capacityTexts = {{
    {2, QT_TRANSLATE_NOOP("QObject", "the fixture(s)"), QT_TRANSLATE_NOOP("QObject", "fixture(s)")},
    {3, QT_TRANSLATE_NOOP("QObject", "the fixture element(s)"), QT_TRANSLATE_NOOP("QObject", "fixture element(s)")},
    {4, QT_TRANSLATE_NOOP("QObject", "the fixture instance(s)"), QT_TRANSLATE_NOOP("QObject", "fixture instance(s)")},
    {6, QT_TRANSLATE_NOOP("QObject", "the scene(s)"), QT_TRANSLATE_NOOP("QObject", "scene(s)")},
    {8, QT_TRANSLATE_NOOP("QObject", "the function(s)"), QT_TRANSLATE_NOOP("QObject", "function(s)")},
    {10, QT_TRANSLATE_NOOP("QObject", "the custom preset(s)"), QT_TRANSLATE_NOOP("QObject", "custom preset(s)")},
    {11, QT_TRANSLATE_NOOP("QObject", "the font(s)"), QT_TRANSLATE_NOOP("QObject", "font(s)")},
    {12, QT_TRANSLATE_NOOP("QObject", "the interface(s)"), QT_TRANSLATE_NOOP("QObject", "interface(s)")},
    {13, QT_TRANSLATE_NOOP("QObject", "the scene(s)"), QT_TRANSLATE_NOOP("QObject", "scene(s)")},
    {14, QT_TRANSLATE_NOOP("QObject", "the timeline(s)"), QT_TRANSLATE_NOOP("QObject", "timeline(s)")},
    {16, QT_TRANSLATE_NOOP("QObject", "the trigger(s)"), QT_TRANSLATE_NOOP("QObject", "trigger(s)")},
    {20, QT_TRANSLATE_NOOP("QObject", "the remote devices(s)"), QT_TRANSLATE_NOOP("QObject", "remote device(s)")},
    {21, QT_TRANSLATE_NOOP("QObject", "the power supplies."), QT_TRANSLATE_NOOP("QObject", "power supply(s)")},
    {22, QT_TRANSLATE_NOOP("QObject", "the interface(s)"), QT_TRANSLATE_NOOP("QObject", "interface(s)")},
    {23, QT_TRANSLATE_NOOP("QObject", "the layout(s)"), QT_TRANSLATE_NOOP("QObject", "layout(s)")},
    {24, QT_TRANSLATE_NOOP("QObject", "the page(s)"), QT_TRANSLATE_NOOP("QObject", "page(s)")},
    {26, QT_TRANSLATE_NOOP("QObject", "the control(s)"), QT_TRANSLATE_NOOP("QObject", "control(s)")},
    {27, QT_TRANSLATE_NOOP("QObject", "the theme(s)"), QT_TRANSLATE_NOOP("QObject", "theme(s)")},
    {28, QT_TRANSLATE_NOOP("QObject", "the folder(s)"), QT_TRANSLATE_NOOP("QObject", "folder(s)")},
    {30, QT_TRANSLATE_NOOP("QObject", "the universes(s)"), QT_TRANSLATE_NOOP("QObject", "universe(s)")},
    {34, QT_TRANSLATE_NOOP("QObject", "the fixture personalities."),
     QT_TRANSLATE_NOOP("QObject", "fixture personality(s)")},
    {36, QT_TRANSLATE_NOOP("QObject", "the composition(s)"), QT_TRANSLATE_NOOP("QObject", "composition(s)")},
    {40, QT_TRANSLATE_NOOP("QObject", "the IO module(s)"), QT_TRANSLATE_NOOP("QObject", "IO module(s)")},
    {41, QT_TRANSLATE_NOOP("QObject", "the instance(s)"), QT_TRANSLATE_NOOP("QObject", "instance(s)")},
    {45, QT_TRANSLATE_NOOP("QObject", "the space(s)"), QT_TRANSLATE_NOOP("QObject", "space(s)")},
    {46, QT_TRANSLATE_NOOP("QObject", "the tag set(s)"), QT_TRANSLATE_NOOP("QObject", "tag set(s)")},
    {47, QT_TRANSLATE_NOOP("QObject", "the tag(s)"), QT_TRANSLATE_NOOP("QObject", "tag(s)")},
    {48, QT_TRANSLATE_NOOP("QObject", "the scene(s)"), QT_TRANSLATE_NOOP("QObject", "scene(s)")},
    {57, QT_TRANSLATE_NOOP("QObject", "the eDMX pass-through bus(es)"),
     QT_TRANSLATE_NOOP("QObject", "eDMX pass-through bus(es)")},
    {58, QT_TRANSLATE_NOOP("QObject", "the third party device(s)"),
     QT_TRANSLATE_NOOP("QObject", "third party device(s)")},
}};

const CapacityTexts* findCapacityTexts(std::uint32_t kind)
{
    for (const CapacityTexts& texts : capacityTexts) {
        if (texts.kind == kind)
            return &texts;
    }
    return nullptr;
}

// Qt takes the plural number as int; larger counts read as the largest.
int pluralNumber(std::uint64_t count)
{
    return static_cast<int>(std::min<std::uint64_t>(count, std::numeric_limits<int>::max()));
}

} // namespace

bool hasCapacityTexts(std::uint32_t kind)
{
    return findCapacityTexts(kind) != nullptr;
}

QString insufficientCapacityText(std::uint32_t kind, std::uint64_t wanted)
{
    const CapacityTexts* texts = findCapacityTexts(kind);
    if (!texts)
        return {};
    const QString phrase = QCoreApplication::translate("QObject", texts->phrase, nullptr, pluralNumber(wanted));
    return QCoreApplication::translate("QObject", "There is insufficient capacity to create %1.").arg(phrase);
}

QString remainingCapacityText(std::uint32_t kind, std::uint64_t free)
{
    const CapacityTexts* texts = findCapacityTexts(kind);
    if (!texts)
        return {};
    const QString noun = QCoreApplication::translate("QObject", texts->noun, nullptr, pluralNumber(free));
    if (free == 0)
        return QCoreApplication::translate("QObject", "You cannot create any more %1 in this project.").arg(noun);
    return QCoreApplication::translate("QObject", "You can only create %1 more %2 in this project.")
        .arg(QString::number(free), noun);
}

QString outputProtocolName(std::uint32_t kind)
{
    switch (kind) {
    case 1: return QStringLiteral("DMX");
    case 2: return QStringLiteral("Wendlorn");
    case 4: return QStringLiteral("Art-Net");
    case 8: return QStringLiteral("KiNET");
    case 16: return QStringLiteral("sACN");
    case 32: return QStringLiteral("DVI");
    case 64: return QStringLiteral("QVN DMX");
    case 128: return QStringLiteral("JDZ DMX");
    case 256: return QStringLiteral("JDZ SDI");
    case 512: return QStringLiteral("DALI");
    case 1024: return QStringLiteral("Corvane Brevlox");
    default: return QCoreApplication::translate("TextUtils", "Unknown");
    }
}

QString remoteDeviceName(std::uint32_t deviceId)
{
    if (deviceId == 0xFFFFFFFFu || !Archive::isDatabaseOpen(0))
        return {};
    const auto device = Archive::findObject<RemoteDevice>(deviceId);
    if (!device)
        return {};
    if (!device->getName().isEmpty())
        return device->getName();
    const std::uint8_t type = device->getType();
    const std::uint8_t number = device->getNumber();
    if (type == 114)
        return QCoreApplication::translate("TextUtils", "Remote DMX %1").arg(number);
    if (type == 115)
        return QCoreApplication::translate("TextUtils", "Remote DALI %1").arg(number);
    const QString typeText = (type == 255 || type == 100) ? QStringLiteral("???") : Hardware::hardwareTypeName(type);
    // Types 111-113 and 116-118 need no number to be told apart.
    const bool numbered = type <= 110 || type > 118 || type == 114 || type == 115;
    if (number != 0)
        return typeText + QStringLiteral(" number ") + QString::number(number);
    return numbered ? typeText + QStringLiteral(" number ???") : typeText;
}

namespace {

QString outputDescription(const Universe::Address& address, bool numberOnly)
{
    const std::uint32_t kind = std::uint32_t(address.getProtocol());
    switch (address.getProtocol()) {
    case OutputProtocol::ArtNet: {
        const std::uint32_t portAddress = address.getNumber() & 0xFFFF;
        if (numberOnly)
            return QString::number(portAddress);
        return QCoreApplication::translate("QObject", "%1 Net %2 Sub-Net %3 Universe %4")
            .arg(QStringLiteral("Art-Net"))
            .arg((portAddress >> 8) & 0x7F)
            .arg((portAddress >> 4) & 0x0F)
            .arg(portAddress & 0x0F);
    }
    case OutputProtocol::Kinet:
        if (address.getNumber() == 0xFFFFFFFFu)
            return QCoreApplication::translate("QObject", "No power supply assigned");
        return QStringLiteral("%1 (port %2)")
            .arg(kinetPowerSupplyName(address.getNumber(), true, true))
            .arg(address.getPort() + 1);
    case OutputProtocol::QvnDmx:
        if (address.getNumber() == 0xFFFFFFFFu)
            return QCoreApplication::translate("QObject", "No remote device assigned");
        return remoteDeviceName(address.getNumber());
    case OutputProtocol::JdzDmx:
    case OutputProtocol::JdzSdi: {
        if (address.getNumber() == 0xFFFFFFFFu)
            return QCoreApplication::translate("QObject", "No remote device assigned");
        if (!Archive::findObject<RemoteDevice>(address.getNumber()))
            return {};
        const QString word = address.getProtocol() == OutputProtocol::JdzDmx ? QStringLiteral("DMX") : QStringLiteral("SDI");
        return QStringLiteral("%1 (%2 port %3)").arg(remoteDeviceName(address.getNumber()), word, QString::number(address.getPort() + 1));
    }
    case OutputProtocol::Dali: {
        const auto dali = Archive::findObject<DaliInterface>(address.getNumber());
        if (!dali)
            return {};
        return dali->getUserName().isEmpty() ? QStringLiteral("DALI %1").arg(dali->getUserNumber()) : dali->getUserName();
    }
    case OutputProtocol::CorvaneBrevlox:
        return QStringLiteral("Corvane Brevlox");
    default: {
        const std::uint32_t number = (address.getNumber() & 0xFFFF) + 1;
        if (numberOnly)
            return QString::number(number);
        return QCoreApplication::translate("QObject", "%1 universe %2").arg(outputProtocolName(kind)).arg(number);
    }
    }
}

} // namespace

QString universeName(std::uint32_t universeId, bool numberOnly)
{
    if (universeId == 0xFFFFFFFFu || !Archive::isDatabaseOpen(0))
        return {};
    const auto universe = Archive::findObject<Universe>(universeId);
    return universe ? outputDescription(universe->getAddress(), numberOnly) : QString();
}

} // namespace TextUtils
