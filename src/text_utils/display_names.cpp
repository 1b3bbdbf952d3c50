// The display names of project objects: one lookup and one naming rule for
// every kind, the kinds differing only in their array, their default text
// and a few special cases.

#include "text_utils/text_utils.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/adjustment.h"
#include "model/core/composition.h"
#include "model/core/group.h"
#include "model/core/hardware.h"
#include "model/core/layout.h"
#include "model/core/media_clip.h"
#include "model/core/project_arrays.h"
#include "model/core/rd_key.h"
#include "model/core/remote_device.h"
#include "model/core/space.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/core/trigger.h"
#include "model/core/trigger_script.h"
#include "model/interfaces/dali_interface.h"
#include "model/interfaces/dali_scene.h"
#include "model/interfaces/interface_configuration.h"
#include "model/interfaces/interface_font.h"
#include "model/interfaces/interface_page_switcher.h"
#include "model/interfaces/io_module.h"
#include "model/interfaces/io_module_instance.h"
#include "model/media_playback/wyx_playlist.h"
#include "model/output/edmx_pass_through_bus.h"
#include "model/output/kinet_power_supply.h"
#include "model/output/universe.h"
#include "model/programming/custom_preset.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_model.h"
#include "model/programming/font_data.h"
#include "model/programming/pixture.h"
#include "model/programming/pixture_container.h"
#include "model/programming/pixture_group.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "pellin_core/calendar_names.h"
#include "os/file_system.h"

#include <QCoreApplication>
#include <QStringBuilder>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

namespace TextUtils {

namespace {

// The id -1 as an unsigned number, the mark of a reference to nothing. lookUp answers it with null
// without asking the archive.
constexpr std::uint32_t NoId = 0xFFFFFFFFu;
// Playlists live in a database of their own.
constexpr Archive::DatabaseId PlaylistDatabase = 3;
// The project singleton that numbers the DALI scenes.
constexpr Archive::ObjectId DaliSceneDirectoryId = 8;
// The address kind whose named entries are the DALI groups.
constexpr Dali::FrameType DaliGroupKind = static_cast<Dali::FrameType>(16);

// Only for texts of the context "QObject". Texts that belong to "TagSet::Type" or
// "UniverseNameCache" call translate themselves, because the context is part of the key under
// which a translation is found.
QString tr(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

// A number the program writes into a name, in the locale's digits as every
// number it shows; a name the user gave stays as typed, and the project
// stores numbers, not these texts.
QString written(std::uint64_t number)
{
    // numberText takes an int, so larger values are held at its maximum: 3000000000 is written as
    // 2147483647 and does not turn negative.
    return Pellin::numberText(int(std::min<std::uint64_t>(number, std::numeric_limits<int>::max())));
}

// "Group %1" and the like, filled with a number.
QString numbered(const char* pattern, std::uint32_t number)
{
    // The number is inserted as finished text, so the pattern needs exactly one placeholder, %1.
    return tr(pattern).arg(written(number));
}

// The committed object of class T, or null for the id -1, an empty slot, an
// object of another class, an id beyond the array and a database or array
// that is not there.
template <class T>
Archive::ConstObjectPtr<T> lookUp(std::uint32_t id, Archive::DatabaseId databaseId = 0)
{
    // The database is checked before the search, so asking for a name while, say, the playlist
    // database is closed is an ordinary case that ends in null.
    if (id == NoId || !Archive::isDatabaseOpen(databaseId))
        return {};
    // A reference to something that is gone must not stop a list from being drawn, so the
    // exception ends here and the caller sees the same null as for an unused id.
    try {
        return Archive::findObject<T>(id, databaseId);
    } catch (const Archive::archive_exception&) {
        return {};
    }
}

// A default built only when it is needed: lists mostly show own names, and
// a translated pattern costs more than the rest of the name.
auto lazyNumbered(const char* pattern, std::uint32_t number)
{
    // The pointer to the pattern is captured, not its text, so the pattern must outlive the
    // callable. The callers pass string literals, which do.
    return [pattern, number] { return numbered(pattern, number); };
}

// Steps 3 to 5 of the naming rule: the own name or the default (a text, or
// a callable that makes it), the flag, the number in front.
template <class Fallback>
QString nameOrDefault(const QString& ownName, Fallback&& fallback, std::uint32_t number, bool numberPrefix,
                      bool* defaulted)
{
    // The flag is written only here and in the functions that bypass this one, once an object has
    // been found. Where a lookup fails, the caller's variable keeps its old value, so set it
    // before the call.
    if (defaulted != nullptr)
        *defaulted = ownName.isEmpty();
    QString name;
    // An own name wins without the default being made. `if constexpr` lets one template take both
    // a callable and a ready text, since only the matching assignment is compiled.
    if (!ownName.isEmpty())
        name = ownName;
    else if constexpr (std::is_invocable_v<Fallback>)
        name = fallback();
    else
        name = fallback;
    // Built in one piece: thousands of rows and plan items are named again
    // in every commit that renames them.
    if (numberPrefix)
        return written(number) % QLatin1String(": ") % name;
    // With the prefix, number 3 and no own name, the pattern "Group %1" would have given "3: Group
    // 3" above; without it the result is just "Group 3".
    return name;
}

// For classes derived from UserIdentified. Objects that keep name and number in a UserObjectId
// member use userObjectIdName, and those with getName and getNumber call nameOrDefault directly.
template <class Fallback>
QString displayName(const UserIdentified& object, Fallback&& fallback, bool numberPrefix, bool* defaulted)
{
    return nameOrDefault(object.getUserName(), std::forward<Fallback>(fallback), object.getUserNumber(), numberPrefix,
                         defaulted);
}

// The usual kind: a user-identified object whose default is a pattern filled
// with its number.
template <class T>
QString userObjectName(std::uint32_t id, const char* pattern, bool numberPrefix, bool* defaulted,
                       Archive::DatabaseId databaseId = 0)
{
    // The pointer is kept for the whole function because displayName reads from the object. No
    // object gives an empty text, which cannot be confused with an unnamed object, as that gets
    // the filled pattern.
    const auto object = lookUp<T>(id, databaseId);
    if (!object)
        return {};
    return displayName(*object, lazyNumbered(pattern, object->getUserNumber()), numberPrefix, defaulted);
}

// The same rule for classes that hold their name and number in a member and do not inherit them.
QString userObjectIdName(const UserObjectId& userId, const char* pattern, bool numberPrefix, bool* defaulted)
{
    return nameOrDefault(userId.userName, lazyNumbered(pattern, userId.userNumber), userId.userNumber, numberPrefix,
                         defaulted);
}

bool isNumberedDeviceType(std::uint8_t type)
{
    // True for all types but 111, 112, 113, 116, 117 and 118. Types 114 and 115 lie inside that
    // range but are numbered, as their default names in remoteDeviceName show.
    return type <= 110 || type > 118 || type == 114 || type == 115;
}

} // namespace

QString triggerScriptName(const TriggerScript& script)
{
    // Works on a script the caller already holds, so there is no lookup and no empty result. The
    // pattern must stay the same as in the overload below, or one script would have two default
    // names.
    return displayName(script, lazyNumbered("Trigger Script %1", script.getUserNumber()), false, nullptr);
}

QString triggerScriptName(std::uint32_t scriptId, bool* defaulted, Archive::DatabaseId databaseId)
{
    // Scripts offer no number in front; the flag is the only extra a caller can ask for.
    return userObjectName<TriggerScript>(scriptId, "Trigger Script %1", false, defaulted, databaseId);
}

QString spaceName(std::uint32_t spaceId, bool numberPrefix, bool* defaulted, Archive::DatabaseId databaseId)
{
    const auto space = lookUp<Space>(spaceId, databaseId);
    if (!space)
        return {};
    // Capturing the pointer by reference is fine because the callable is used up before this
    // function returns.
    const auto fallback = [&space, spaceId] {
        // The top-level space is recognised by its id, not its number. Only the default differs: a
        // name the user gave it still wins in displayName.
        return spaceId == Space::TopLevelSpaceId ? tr("Project Space") : numbered("Space %1", space->getUserNumber());
    };
    return displayName(*space, fallback, numberPrefix, defaulted);
}

QString sceneName(std::uint32_t sceneId, bool numberPrefix, bool* defaulted, Archive::DatabaseId databaseId)
{
    const auto scene = lookUp<Scene>(sceneId, databaseId);
    if (!scene)
        return {};
    // The Off scene of a space is "Off" whatever it is called or asked for.
    if (scene->getType() == Scene::Off) {
        // This branch returns before nameOrDefault, so it has to set the flag itself. The number
        // prefix is left out as well.
        if (defaulted != nullptr)
            *defaulted = true;
        return tr("Off");
    }
    const auto fallback = [&scene] {
        // The default is the name of the scene's type followed by its number, such as the type
        // name and "4" with a space between. Off scenes do not get this far.
        return Scene::getTypeName(scene->getType()) + QLatin1Char(' ') + written(scene->getUserNumber());
    };
    return displayName(*scene, fallback, numberPrefix, defaulted);
}

QString groupName(std::uint32_t groupId, bool numberPrefix, bool* defaulted, Archive::DatabaseId databaseId)
{
    // The pseudo-groups of the group faders, never looked up.
    switch (groupId) {
    // These four ids return before any object is read, so the prefix and the database play no part
    // and the caller's flag is left as it was.
    case 0xFFFCu:
        return tr("Audio");
    case 0xFFFDu:
        return tr("Controllers");
    case 0xFFFEu:
        return tr("Scenes");
    case 0xFFFFu:
        return tr("DALI");
    default:
        break;
    }
    const auto group = lookUp<Group>(groupId, databaseId);
    if (!group)
        return {};
    // Group number 0 (the built-in groups) is never shown in front.
    const std::uint32_t number = group->getUserNumber();
    // Number 0 loses only the prefix; an unnamed group with that number still reads "Group 0".
    // Number 5 with the prefix reads "5: Group 5".
    return nameOrDefault(group->getUserName(), lazyNumbered("Group %1", number), number, numberPrefix && number != 0,
                         defaulted);
}

QString timelineName(std::uint32_t timelineId, bool numberPrefix, bool* defaulted, Archive::DatabaseId databaseId)
{
    const auto timeline = lookUp<Timeline>(timelineId, databaseId);
    if (!timeline)
        return {};
    // The timeline's name and number sit in its userObjectId member, so the UserIdentified path
    // does not apply.
    return userObjectIdName(timeline->userObjectId, "Timeline %1", numberPrefix, defaulted);
}

QString staticSceneName(std::uint32_t sceneId, bool numberPrefix, bool* defaulted, Archive::DatabaseId databaseId)
{
    // StaticScene and Scene are separate classes. The id of a Scene yields an empty text here,
    // because lookUp rejects objects of another class.
    return userObjectName<StaticScene>(sceneId, "Scene %1", numberPrefix, defaulted, databaseId);
}

QString triggerName(std::uint32_t triggerId, bool numberPrefix, bool* defaulted, Archive::DatabaseId databaseId)
{
    const auto trigger = lookUp<Trigger>(triggerId, databaseId);
    // The local pointer holds the trigger while the overload below reads it. An absent trigger
    // gives an empty text and leaves the flag alone.
    return trigger ? triggerName(*trigger, numberPrefix, defaulted) : QString();
}

QString triggerName(const Trigger& trigger, bool numberPrefix, bool* defaulted)
{
    // Shared by both overloads, so a trigger in hand and one found by id get the same name.
    return displayName(trigger, lazyNumbered("Trigger %1", trigger.getUserNumber()), numberPrefix, defaulted);
}

QString tagDefaultName(const Tag& tag)
{
    // Gives the default even when the tag has a name of its own. tagName uses it too, so both show
    // the same default.
    return numbered("Tag %1", tag.getUserNumber());
}

QString tagDefaultName(std::uint32_t tagId, Archive::DatabaseId databaseId)
{
    const auto tag = lookUp<Tag>(tagId, databaseId);
    // An empty text means that the tag does not exist, since an existing tag has at least its
    // numbered default.
    return tag ? tagDefaultName(*tag) : QString();
}

QString tagName(std::uint32_t tagId, bool* defaulted, Archive::DatabaseId databaseId)
{
    const auto tag = lookUp<Tag>(tagId, databaseId);
    if (!tag)
        return {};
    // The default is passed as a callable, so a tag with its own name costs no translation.
    return displayName(
        *tag, [&tag] { return tagDefaultName(*tag); }, false, defaulted);
}

QString tagSetTypeName(std::uint32_t type)
{
    // The switch picks only the source text; the one translate call at the end turns it into the
    // shown name. A new type needs a case here with its text marked by QT_TRANSLATE_NOOP.
    const char* text = nullptr;
    switch (type) {
    case TagSet::Occupancy:
        text = QT_TRANSLATE_NOOP("TagSet::Type", "Occupancy");
        break;
    case TagSet::DayNight:
        text = QT_TRANSLATE_NOOP("TagSet::Type", "Day or night");
        break;
    case TagSet::TwentyFourHourRhythm:
        text = QT_TRANSLATE_NOOP("TagSet::Type", "24-hour rhythm");
        break;
    case TagSet::TypeOfDay:
        text = QT_TRANSLATE_NOOP("TagSet::Type", "Type of day");
        break;
    case TagSet::OpeningTimes:
        text = QT_TRANSLATE_NOOP("TagSet::Type", "Opening times");
        break;
    case TagSet::Emergency:
        text = QT_TRANSLATE_NOOP("TagSet::Type", "Emergency");
        break;
    case TagSet::Season:
        text = QT_TRANSLATE_NOOP("TagSet::Type", "Season");
        break;
    case TagSet::Daylight:
        text = QT_TRANSLATE_NOOP("TagSet::Type", "Daylight");
        break;
    case TagSet::RotaryDial:
        text = QT_TRANSLATE_NOOP("TagSet::Type", "Rotary dial");
        break;
    case TagSet::CorvaneOutput:
        text = QT_TRANSLATE_NOOP("TagSet::Type", "Corvane Output");
        break;
    case TagSet::Custom:
        text = QT_TRANSLATE_NOOP("TagSet::Type", "Custom");
        break;
    default:
        // An unknown type leaves with an empty text before the translation, so `text` is not null
        // when translate gets it.
        return {};
    }
    return QCoreApplication::translate("TagSet::Type", text);
}

TagSetName tagSetName(std::uint32_t tagSetId, bool numberPrefix, Archive::DatabaseId databaseId)
{
    const auto tagSet = lookUp<TagSet>(tagSetId, databaseId);
    if (!tagSet)
        return {};
    // Only custom sets carry their number in the default: number 3 reads "Custom 3", while a
    // season set reads "Season" whatever its number.
    const QString fallback = tagSet->getType() == TagSet::Custom ? numbered("Custom %1", tagSet->getUserNumber())
                                                                 : tagSetTypeName(tagSet->getType());
    TagSetName result;
    // The flag travels in the result with the text. For an absent tag set the caller gets a
    // default-constructed TagSetName.
    result.text = displayName(*tagSet, fallback, numberPrefix, &result.defaulted);
    return result;
}

QString mediaClipName(std::uint32_t clipId, bool* defaulted)
{
    const auto clip = lookUp<MediaClip>(clipId);
    if (!clip)
        return {};
    // The clip's source may have been imported on another system.
    QString fallback = Pellin::storedFileName(clip->getSourcePath());
    // The file name is the usual default; the numbered one steps in only when the stored path
    // yields none, so an unnamed clip still has something to show.
    if (fallback.isEmpty())
        fallback = numbered("Media %1", clip->getUserNumber());
    return displayName(*clip, fallback, false, defaulted);
}

QString kinetPowerSupplyName(std::uint32_t supplyId, bool numberPrefix, bool typeFallback, bool* wasEmpty)
{
    const auto supply = lookUp<KinetPowerSupply>(supplyId);
    if (!supply)
        return {};
    // The default may be empty here. Without typeFallback an unnamed supply gives no text of its
    // own, or just "4: " with the prefix, and wasEmpty tells the caller so.
    return displayName(*supply, typeFallback ? supply->getTypeName() : QString(), numberPrefix, wasEmpty);
}

QString layoutName(std::uint32_t layoutId, bool* defaulted)
{
    return userObjectName<Layout>(layoutId, "Layout %1", false, defaulted);
}

QString fixtureName(std::uint32_t fixtureId, bool numberPrefix, bool* defaulted)
{
    const auto fixture = lookUp<Fixture>(fixtureId);
    if (!fixture)
        return {};
    return fixtureName(*fixture, numberPrefix, defaulted);
}

QString fixtureName(const Fixture& fixture, bool numberPrefix, bool* defaulted)
{
    // Fixtures have no default name: an unnamed one gives an empty text, or only the number and
    // colon with the prefix. Callers that need more look at the flag or use fixturePlanLabel.
    return nameOrDefault(fixture.getUserName(), QString(), fixture.getUserNumber(), numberPrefix, defaulted);
}

QString fixtureTypeName(std::uint32_t fixtureId)
{
    const auto fixture = lookUp<Fixture>(fixtureId);
    if (!fixture)
        return {};
    // Two lookups in a row: the fixture gives the model's id, and the model gives the type name.
    // If either object is missing the text is empty.
    const auto model = lookUp<FixtureModel>(fixture->getModelId());
    return model ? model->getSpec().displayName() : QString();
}

QString fixturePlanLabel(std::uint32_t fixtureId)
{
    const auto fixture = lookUp<Fixture>(fixtureId);
    if (!fixture)
        return QStringLiteral("???");
    // The own name is tested first, so the type is looked up only for unnamed fixtures.
    if (!fixture->getUserName().isEmpty())
        return fixtureName(*fixture, true);
    const QString type = fixtureTypeName(fixtureId);
    const QString number = written(fixture->getUserNumber());
    // An unnamed fixture 12 reads "12: " and its type, or plain "12" when the model is missing,
    // with no colon left hanging.
    return type.isEmpty() ? number : number % QLatin1String(": ") % type;
}

QString fixtureElementName(std::uint32_t fixtureId, std::uint32_t elementId, bool numberPrefix)
{
    const auto fixture = lookUp<Fixture>(fixtureId);
    if (!fixture)
        return {};
    QString text = nameOrDefault(fixture->getUserName(), QString(), fixture->getUserNumber(), numberPrefix, nullptr);
    const auto element = lookUp<FixtureElement>(elementId);
    // Without the element the fixture's part is still worth showing, so it is returned alone.
    if (!element)
        return text;
    const auto model = lookUp<FixtureModel>(fixture->getModelId());
    QString elementText;
    // The element stores only an index into its model's list. The bound is checked because nothing
    // here guarantees that the list is long enough; outside it elementText stays empty.
    if (model && element->getElementIndex() < model->getElements().size())
        elementText = model->getElements()[element->getElementIndex()].name;
    return text + QStringLiteral(" - ") + elementText;
}

QString compositionName(std::uint32_t compositionId, bool numberPrefix, bool* defaulted, Archive::DatabaseId databaseId)
{
    const auto composition = lookUp<Composition>(compositionId, databaseId);
    if (!composition)
        return {};
    // The word is translated alone and the number is added after it, so a translation cannot place
    // the number elsewhere: number 7 gives "Composition 7" in English.
    const QString fallback = tr("Composition") + QLatin1Char(' ') + written(composition->getUserNumber());
    return displayName(*composition, fallback, numberPrefix, defaulted);
}

QString adjustmentName(std::uint32_t adjustmentId, bool numberPrefix, bool* defaulted)
{
    const auto adjustment = lookUp<Adjustment>(adjustmentId);
    if (!adjustment)
        return {};
    // Built like the default in compositionName, from a translated word and the number.
    const QString fallback = tr("Adjustment") + QLatin1Char(' ') + written(adjustment->getUserNumber());
    return displayName(*adjustment, fallback, numberPrefix, defaulted);
}

QString customPresetName(std::uint32_t presetId)
{
    const auto preset = lookUp<CustomPreset>(presetId);
    if (!preset)
        return {};
    // Presets are not numbered, so all unnamed ones share this text and cannot be told apart by
    // it.
    return preset->name.isEmpty() ? tr("Unnamed preset") : preset->name;
}

QString fontDataName(std::uint32_t fontId, bool* defaulted, Archive::DatabaseId databaseId)
{
    const auto font = lookUp<FontData>(fontId, databaseId);
    if (!font)
        return {};
    // Reads the userObjectId member, as timelineName does. interfaceFontName uses the same pattern
    // for another class of font.
    return userObjectIdName(font->userObjectId, "Font %1", false, defaulted);
}

QString interfaceFontName(std::uint32_t fontId, bool* defaulted)
{
    const auto font = lookUp<InterfaceFont>(fontId);
    if (!font)
        return {};
    // This class has getName and getNumber in place of the UserIdentified interface, so the naming
    // rule is called directly with both.
    return nameOrDefault(font->getName(), lazyNumbered("Font %1", font->getNumber()), font->getNumber(), false,
                         defaulted);
}

QString interfaceConfigurationName(std::uint32_t configurationId, bool* defaulted)
{
    const auto configuration = lookUp<InterfaceConfiguration>(configurationId);
    if (!configuration)
        return {};
    // Same direct call as for interface fonts. DALI interfaces use the pattern "Interface %1" too,
    // so the default alone does not tell which kind is meant.
    return nameOrDefault(configuration->getName(), lazyNumbered("Interface %1", configuration->getNumber()),
                         configuration->getNumber(), false, defaulted);
}

QString pageSwitcherName(std::uint32_t switcherId, bool* defaulted)
{
    return userObjectName<InterfacePageSwitcher>(switcherId, "Page Switcher %1", false, defaulted);
}

QString playlistName(std::uint32_t playlistId, bool* defaulted)
{
    // A playlist id means something only in its own database; the same number in the project
    // database would be another object. While that database is closed, lookUp gives null and the
    // name is empty.
    const auto playlist = lookUp<Wyx::Playlist>(playlistId, PlaylistDatabase);
    if (!playlist)
        return {};
    return userObjectIdName(playlist->userObjectId, "Playlist %1", false, defaulted);
}

QString daliInterfaceName(std::uint32_t interfaceId, bool* defaulted)
{
    return userObjectName<DaliInterface>(interfaceId, "Interface %1", false, defaulted);
}

QString daliGroupName(std::uint32_t interfaceId, std::uint32_t groupNumber, bool numberPrefix, bool* defaulted)
{
    const auto dali = lookUp<DaliInterface>(interfaceId);
    if (!dali)
        return {};
    // DALI groups are not objects with ids of their own but entries in a map of the interface,
    // found by group number. The map is held by reference, so `dali` must stay alive until the
    // name is built.
    const DaliInterface::GroupMap& groups = dali->groupsOf(DaliGroupKind);
    const auto group = groups.find(groupNumber);
    // A group without an entry gives an empty text and not "Group 3"; that default is for entries
    // that exist but have no name.
    if (group == groups.end())
        return {};
    return nameOrDefault(group->second.name, lazyNumbered("Group %1", groupNumber), groupNumber, numberPrefix,
                         defaulted);
}

QString daliSceneName(std::uint32_t sceneId, bool* defaulted)
{
    const auto scene = lookUp<DaliScene>(sceneId);
    if (!scene)
        return {};
    QString number = QStringLiteral("???");
    Archive::ConstObjectPtr<DaliSceneDirectory> directory;
    // A project without the directory must still show its scenes, so a failure here only leaves
    // the pointer null.
    try {
        directory = Archive::get(0, DaliSceneDirectoryId);
    } catch (const Archive::archive_exception&) {
    }
    if (directory) {
        // The number arrives as a floating value. It is cut to a whole number and raised to at
        // least 0 before the cast, because converting a negative value to an unsigned type is
        // undefined: 3.7 gives 3, -2 gives 0.
        if (const auto found = directory->getNumber(sceneId))
            number = written(std::uint64_t(std::max(0.0, std::trunc(*found))));
    }
    if (defaulted != nullptr)
        *defaulted = scene->getName().isEmpty();
    // An own name is returned untouched. Only the default uses the number, and no form puts it in
    // front.
    return scene->getName().isEmpty() ? tr("Scene %1").arg(number) : scene->getName();
}

QString busProtocolName(std::uint8_t protocol)
{
    // DMX, Art-Net and sACN are proper names and stay the same in every language, so only "None"
    // and "Unknown" are translated.
    switch (protocol) {
    case 0:
        return tr("None");
    case 1:
        return QStringLiteral("DMX");
    case 2:
        return QStringLiteral("Art-Net");
    case 3:
        return QStringLiteral("sACN");
    default:
        return tr("Unknown");
    }
}

QString busName(std::uint32_t busId, bool numberPrefix, bool withDetail, bool* defaulted)
{
    const auto bus = lookUp<EdmxPassThroughBus>(busId);
    if (!bus)
        return {};
    QString text = displayName(*bus, lazyNumbered("Bus %1", bus->getUserNumber()), numberPrefix, defaulted);
    const auto protocol = static_cast<PassThroughProtocol>(bus->getInputProtocol());
    // The detail needs both a protocol that has universes and a universe that is set.
    if (withDetail && (protocol == PassThroughProtocol::ArtNet || protocol == PassThroughProtocol::Sacn)
        && bus->getInputUniverse() != EdmxPassThroughBus::NoUniverse) {
        // Added after the naming rule, so it follows an own name as well as a default, as in "Bus
        // 2 - sACN 5". The flag speaks only of the part before the dash.
        text += QStringLiteral(" - ") + busProtocolName(bus->getInputProtocol()) + QLatin1Char(' ')
                + written(bus->getInputUniverse());
    }
    return text;
}

QString pixtureGroupName(std::uint32_t groupId, bool numberPrefix, bool* defaulted)
{
    return userObjectName<PixtureGroup>(groupId, "Group %1", numberPrefix, defaulted);
}

QString pixtureEntryName(std::uint32_t entryKey, bool numberPrefix)
{
    // The key is checked before it is taken apart, so the marker of no entry is not read as a
    // container and an index.
    if (!isPixtureKeyValid(entryKey))
        return {};
    const auto container = lookUp<PixtureContainer>(entryKey & 0xFFu);
    // The low 8 bits of the key are the container's id and the bits above them the index: 0x0302
    // means entry 3 of container 2.
    const std::int64_t index = entryKey >> 8;
    // A slot may be free, so isUsed has to come before at.
    if (!container || !container->isUsed(index))
        return {};
    // Refers into the container, which `container` keeps alive to the end of the function.
    const Pixture& entry = container->at(index);
    const auto model = lookUp<FixtureModel>(entry.modelId);
    const QString text = model ? model->getSpec().displayName() : QString();
    // Entries have no own name; the text is the type of their fixture model, and with the prefix
    // entry number 4 reads "4: " and that type.
    if (numberPrefix)
        return written(entry.userNumber) + QStringLiteral(": ") + text;
    return text;
}

QString ioModuleInstanceName(const IoModule* module, const IoMInstance* instance, bool* defaulted)
{
    // Either pointer may be null, which counts as an absent object and leaves the flag untouched.
    if (module == nullptr || instance == nullptr)
        return {};
    // The module's package name alone would be the same for all its instances, so the number is
    // part of the default.
    const QString fallback = module->getPackage().name + QLatin1Char(' ') + written(instance->getUserNumber());
    return displayName(*instance, fallback, false, defaulted);
}

QString ioModuleInstanceName(std::uint32_t instanceId, bool* defaulted)
{
    const auto instance = lookUp<IoMInstance>(instanceId);
    if (!instance)
        return {};
    const auto module = lookUp<IoModule>(instance->getModuleId());
    if (!module) {
        // A damaged project: the instance's module is gone. Its number still
        // tells the instance apart.
        return displayName(*instance, written(instance->getUserNumber()), false, defaulted);
    }
    // Both smart pointers stay in scope during the call, so the raw pointers handed on remain
    // valid.
    return ioModuleInstanceName(module.get(), instance.get(), defaulted);
}

QString remoteDeviceKeyText(const RDKey& key, std::uint8_t brand, bool anyWhenZero, bool capitalised)
{
    // A type's name the program writes ("Touch 5") in the locale's digits.
    const QString typeName = (key.type == 255 || key.type == 100)
                                 ? QStringLiteral("???")
                                 : Pellin::digitsText(Hardware::hardwareTypeName(key.type, brand));
    // A number other than 0 settles the text, so anyWhenZero and `capitalised` have an effect only
    // when the number is 0.
    if (key.number != 0)
        return typeName + QStringLiteral(" number ") + written(key.number);
    // The caller decides what 0 means: any device of the type, or a number that was not given.
    if (anyWhenZero)
        return (capitalised ? tr("Any %1") : tr("any %1")).arg(typeName);
    // Types that the system holds at most one of need no number.
    return isNumberedDeviceType(key.type) ? typeName + QStringLiteral(" number ???") : typeName;
}

QString remoteDeviceKeyText(const RDKey& key, bool anyWhenZero, bool capitalised)
{
    // The form for callers without a brand at hand; it passes 0 as the brand.
    return remoteDeviceKeyText(key, 0, anyWhenZero, capitalised);
}

QString remoteDeviceName(std::uint32_t deviceId, std::uint8_t brand, bool numberPrefix, bool withDetail,
                         bool* defaulted, Archive::DatabaseId databaseId)
{
    const auto device = lookUp<RemoteDevice>(deviceId, databaseId);
    if (!device)
        return {};
    const std::uint8_t type = device->getType();
    const std::uint8_t number = device->getNumber();
    QString fallback;
    // Types 114 and 115 have translated patterns of their own, so they do not take the text of
    // their key.
    if (type == 114)
        fallback = numbered("Remote DMX %1", number);
    else if (type == 115)
        fallback = numbered("Remote DALI %1", number);
    else
        fallback = remoteDeviceKeyText(device->getKey(), brand, false, false);
    // A device of type 114 with number 5, no own name and the prefix reads "5: Remote DMX 5".
    QString text = nameOrDefault(device->getName(), fallback, number, numberPrefix, defaulted);
    // The type is added after an own name and a default alike, and the flag is not affected by it.
    if (withDetail)
        text += QStringLiteral(" (") + Pellin::digitsText(Hardware::hardwareTypeName(type, brand)) + QLatin1Char(')');
    return text;
}

DaliPortName daliPortName(std::uint32_t interfaceId)
{
    const UsageTracker::ObjectRef host = UsageTracker::getDaliInterfaceHost(interfaceId);
    // An object id means something only within its array, so the host must be known to be a remote
    // device before its id is passed to remoteDeviceName. Any other host gives an empty result.
    if (host.arrayId != ProjectArrays::RemoteDevice)
        return {};
    // Buses are counted from 0 and ports are shown from 1, so bus 0 is "Port 1".
    const QString port = written(UsageTracker::getDaliInterfaceHostBus(interfaceId) + 1);
    // The patch's universe names said it first: their translations hold.
    return {QCoreApplication::translate("UniverseNameCache", "%1 Port %2").arg(remoteDeviceName(host.objectId), port),
            QCoreApplication::translate("UniverseNameCache", "Port %1").arg(port)};
}

QString localDaliBusName(bool besideDaliUnits)
{
    const QString protocol = outputProtocolName(std::uint32_t(OutputProtocol::Dali));
    // The word "Local" appears only when DALI units are there to be told apart from; otherwise the
    // protocol's name is enough.
    return besideDaliUnits ? QCoreApplication::translate("UniverseNameCache", "Local %1").arg(protocol) : protocol;
}

bool hasDaliUnits()
{
    // next() both moves the iterator and tells whether an object is there, so it has to run before
    // the first access. The loop ends at the first DALI unit; without one it visits all remote
    // devices.
    for (auto it = Archive::ObjectIterator<RemoteDevice>::begin(); it.next();)
        if (it->getType() == DaliUnitType)
            return true;
    return false;
}

} // namespace TextUtils
