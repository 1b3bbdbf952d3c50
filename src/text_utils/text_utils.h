#pragma once

// The texts the user sees for engine values: names of log categories and
// levels (context "TextUtils"), the display names of project objects and the
// capacity messages (context "QObject").
//
// Every display-name function follows one rule: the id -1 and an id that
// names no object of the kind (an empty slot, an object of another class, an
// id beyond the array, no such database) give the empty text and leave the
// `defaulted` flag unwritten; else the object's own name, or when that is
// empty the kind's default (`defaulted` then true); with `numberPrefix` the
// number and ": " in front. Names come back exactly as stored: escaping for
// markup is the caller's business.

#include "archive/archive_error.h"
#include "model/output/universe.h"

#include <QString>

#include <cstdint>

class Fixture;
class IoMInstance;
class IoModule;
class NodeKey;
class RDKey;
class Tag;
class Trigger;
class TriggerScript;

namespace TextUtils {

// Folders 0 to 3 are the fixed "Media", "Custom Presets", "Scenes" and
// "Recordings", never looked up; -1 an empty text; any other folder its user
// name, or "Unnamed Folder" when that is empty; an absent folder the empty text.
QString folderName(std::int64_t folderId);

// 0 "System" .. 7 "DALI"; empty for any other value. Both translated in
// the context "QObject".
QString logCategoryName(std::uint32_t category);
// 0 "Critical" .. 5 "Debug"; empty for any other value.
QString logLevelName(std::uint32_t level);

// The trigger script's own name, else "Trigger Script %1" with its number.
QString triggerScriptName(const TriggerScript& script);
// The same for the script of that id in the database (0: the current one);
// empty for id -1 and for an id that names no trigger script.
QString triggerScriptName(std::uint32_t scriptId, bool* defaulted = nullptr, Archive::DatabaseId databaseId = 0);

// The space's own name, else "Space %1" with its number ("Project Space" for
// the root space 0); with `numberPrefix` its number and ": " come first.
// `defaulted`, when given, tells whether the own name was empty. Empty for
// id -1 and for an id that names no space.
QString spaceName(std::uint32_t spaceId, bool numberPrefix = false, bool* defaulted = nullptr,
                  Archive::DatabaseId databaseId = 0);
// The scene's own name, else its type name and number ("Static 4"); an Off
// scene is always "Off", without number, and counts as defaulted. Empty for
// id -1 and for an id that names no scene.
QString sceneName(std::uint32_t sceneId, bool numberPrefix = false, bool* defaulted = nullptr,
                  Archive::DatabaseId databaseId = 0);
// The group's own name, else "Group %1" with its number; the reserved ids
// 0xFFFC to 0xFFFF are "Audio", "Controllers", "Scenes" and "DALI". With
// `numberPrefix` a group whose number is not 0 gets its number and ": " in
// front. `defaulted`, when given, tells whether the own name was empty (not
// written for a reserved id). Empty for id -1 and for an id that names no group.
QString groupName(std::uint32_t groupId, bool numberPrefix = false, bool* defaulted = nullptr,
                  Archive::DatabaseId databaseId = 0);
// The tag's own name, else "Tag %1" with its number; empty for id -1 and an
// id that names no tag.
QString tagName(std::uint32_t tagId, bool* defaulted = nullptr, Archive::DatabaseId databaseId = 0);
// "Tag %1" with the tag's number, whatever its own name; empty when absent.
QString tagDefaultName(std::uint32_t tagId, Archive::DatabaseId databaseId = 0);
QString tagDefaultName(const Tag& tag);

struct TagSetName
{
    QString text;
    bool defaulted = false;
};
// The tag set's own name, else "Custom %1" with its number for a custom set,
// else the name of its type; with `numberPrefix` its number and ": " in front.
// An empty text (not defaulted) for id -1 and an id that names no tag set.
TagSetName tagSetName(std::uint32_t tagSetId, bool numberPrefix = false, Archive::DatabaseId databaseId = 0);
// The translated name of a tag-set type ("Occupancy", ..., "Custom"); empty
// for a value without one.
QString tagSetTypeName(std::uint32_t type);
// The media clip's own name, else its source file's name, else "Media %1"
// with its number; `defaulted` tells only whether the own name was empty.
QString mediaClipName(std::uint32_t clipId, bool* defaulted = nullptr);

// The user name of the KiNET power supply with that id in the current
// database; with `typeFallback` the supply's type text replaces an empty
// name; with `numberPrefix` its number and ": " come first (even before an
// empty text). `wasEmpty` tells whether the stored name was empty, whichever
// text was used.
QString kinetPowerSupplyName(std::uint32_t supplyId, bool numberPrefix, bool typeFallback, bool* wasEmpty = nullptr);

// The timeline's own name, else "Timeline %1" with its number; with
// `numberPrefix` its number and ": " come first. Empty for id -1 and for an
// id that names no timeline.
QString timelineName(std::uint32_t timelineId, bool numberPrefix = false, bool* defaulted = nullptr,
                     Archive::DatabaseId databaseId = 0);
// The same for a static scene ("Scene %1") and a trigger ("Trigger %1").
QString staticSceneName(std::uint32_t sceneId, bool numberPrefix = false, bool* defaulted = nullptr,
                        Archive::DatabaseId databaseId = 0);
QString triggerName(std::uint32_t triggerId, bool numberPrefix = false, bool* defaulted = nullptr,
                    Archive::DatabaseId databaseId = 0);
QString triggerName(const Trigger& trigger, bool numberPrefix = false, bool* defaulted = nullptr);

// The further kinds, each its own name else the default shown:
// "Layout %1" (its number).
QString layoutName(std::uint32_t layoutId, bool* defaulted = nullptr);
// The fixture's own name, even an empty one (there is no default); `defaulted`
// tells whether it has no own name.
QString fixtureName(std::uint32_t fixtureId, bool numberPrefix = false, bool* defaulted = nullptr);
// The same from a version of the fixture in hand, with no lookup.
QString fixtureName(const Fixture& fixture, bool numberPrefix = false, bool* defaulted = nullptr);
// The display name of the fixture's model: the name a fixture is made with.
// Empty for an id that names no fixture, or a fixture whose model is gone.
QString fixtureTypeName(std::uint32_t fixtureId);
// The fixture as the plan labels it: its number and its name ("3: Dimmer"),
// its type in place of a name it does not have, its number alone when it
// has neither; "???" for an id that names no fixture.
QString fixturePlanLabel(std::uint32_t fixtureId);
// The fixture's name, then for an element id other than -1 that names an
// element " - " and the name of that element in the fixture's model.
QString fixtureElementName(std::uint32_t fixtureId, std::uint32_t elementId, bool numberPrefix = false);
// "Composition 3" / "Adjustment 3" (the translated word and its number).
QString compositionName(std::uint32_t compositionId, bool numberPrefix = false, bool* defaulted = nullptr,
                        Archive::DatabaseId databaseId = 0);
QString adjustmentName(std::uint32_t adjustmentId, bool numberPrefix = false, bool* defaulted = nullptr);
// "Unnamed preset".
QString customPresetName(std::uint32_t presetId);
// "Font %1" for a bitmap font (array 11) and an interface font (array 39).
QString fontDataName(std::uint32_t fontId, bool* defaulted = nullptr, Archive::DatabaseId databaseId = 0);
QString interfaceFontName(std::uint32_t fontId, bool* defaulted = nullptr);
// "Interface %1" and "Page Switcher %1".
QString interfaceConfigurationName(std::uint32_t configurationId, bool* defaulted = nullptr);
QString pageSwitcherName(std::uint32_t switcherId, bool* defaulted = nullptr);
// "Playlist %1"; playlists live in database 3, and while it is not open the
// text is empty.
QString playlistName(std::uint32_t playlistId, bool* defaulted = nullptr);
// "Interface %1" for a DALI interface.
QString daliInterfaceName(std::uint32_t interfaceId, bool* defaulted = nullptr);
// The name of the DALI group with that number on the interface, else "Group
// %1" with the group number; with `numberPrefix` the group number and ": "
// in front. Empty (flag unwritten) when the interface lacks the group.
QString daliGroupName(std::uint32_t interfaceId, std::uint32_t groupNumber, bool numberPrefix = false,
                      bool* defaulted = nullptr);
// The DALI scene's name, else "Scene %1" with its number in the project's
// DALI scene directory (a whole number; "???" when it has none).
QString daliSceneName(std::uint32_t sceneId, bool* defaulted = nullptr);
// "Bus %1" for an eDMX pass-through bus; with `withDetail` an Art-Net or sACN
// bus with a universe gets " - ", the protocol and the universe number.
QString busName(std::uint32_t busId, bool numberPrefix = false, bool withDetail = false, bool* defaulted = nullptr);
// 0 "None", 1 "DMX", 2 "Art-Net", 3 "sACN", any other "Unknown".
QString busProtocolName(std::uint8_t protocol);
// "Group %1" for a pixel-matrix group.
QString pixtureGroupName(std::uint32_t groupId, bool numberPrefix = false, bool* defaulted = nullptr);
// A pixture entry: the key holds the container id in its low 8 bits and the
// entry index above them. The name of the entry's fixture model (empty when
// the model is absent); with `numberPrefix` the entry's own number and ": ".
// Empty for a key of 0xFFFFFF00 or more, container 255 or an unused entry.
QString pixtureEntryName(std::uint32_t entryKey, bool numberPrefix = false);
// The instance's module name, a space and the instance's number.
QString ioModuleInstanceName(std::uint32_t instanceId, bool* defaulted = nullptr);
// The same on objects already fetched; empty when either is null.
QString ioModuleInstanceName(const IoModule* module, const IoMInstance* instance, bool* defaulted = nullptr);

// The capacity messages of the model operations, translated in the context
// "QObject", each phrase with its count as plural number so that a
// translation can choose the form. A kind is an object-array id (8 standing
// for the project's functions); only the kinds that have a text may be
// passed (a caller error otherwise, answered with an empty text).
// "There is insufficient capacity to create %1." with the kind's phrase.
QString capacityShortageText(std::uint32_t kind, std::uint64_t wanted);
// "You can only create %1 more %2 in this project." with the free count and
// the kind's noun, or for 0 "You cannot create any more %1 in this project.".
QString capacityRemainingText(std::uint32_t kind, std::uint64_t free);
// Whether the kind has capacity texts.
bool hasCapacityTexts(std::uint32_t kind);

// A remote device's own name, else "Remote DMX %1" / "Remote DALI %1" for
// types 114 and 115 (with the device number), else the device key's text.
// With `numberPrefix` the device number and ": " in front; with `withDetail`
// the hardware-type name for the brand in parentheses behind.
QString remoteDeviceName(std::uint32_t deviceId, std::uint8_t brand = 0, bool numberPrefix = false,
                         bool withDetail = false, bool* defaulted = nullptr, Archive::DatabaseId databaseId = 0);
// The text of a device key (hardware type, device number): the type name for
// the brand ("???" for types 100 and 255), " number " and the number. Number
// 0 gives "???" for the number of a numbered type and the type name alone
// for an unnumbered one (111-113, 116-118); with `anyWhenZero` it gives
// "Any %1" (`capitalised`) or "any %1" with the type name instead.
QString remoteDeviceKeyText(const RDKey& key, std::uint8_t brand, bool anyWhenZero, bool capitalised);
QString remoteDeviceKeyText(const RDKey& key, bool anyWhenZero, bool capitalised);
// The name of a DALI port of a unit that hosts DALI interfaces, one name
// wherever the port is shown (the patch, the bus chooser, the discovery):
// `full` is "%1 Port %2" with the unit's name (remoteDeviceName) and the port
// counted from 1, `port` is "Port %1" alone, for lists that group the ports
// under their unit. Both empty for an interface no unit hosts (the
// controller's own bus).
struct DaliPortName
{
    QString full;
    QString port;
};
DaliPortName daliPortName(std::uint32_t interfaceId);
// The hardware type of the four-bus DALI unit, whose buses the patch names by
// their unit's ports.
inline constexpr std::uint8_t DaliUnitType = 115;
// The controller's own DALI bus, named one way wherever it is named (the
// patch's universes, the DALI helpers): "Local DALI" beside the buses of DALI
// units, "DALI" alone.
QString localDaliBusName(bool besideDaliUnits);
// The open project holds a DALI unit.
bool hasDaliUnits();
// ---- outputs and patch points ----

// The name of an output kind (a universe address's protocol bit): "DMX",
// "Wendlorn", "Art-Net", "KiNET", "sACN", "DVI", "QVN DMX", "JDZ DMX",
// "JDZ SDI", "DALI", "Corvane Brevlox", untranslated; "Unknown" (translated)
// for any other value. The brand does not change it.
QString outputProtocolName(std::uint32_t kind, std::uint8_t brand = 0);
// The one-line text of an output binding: "Art-Net Net 1 Sub-Net 2 Universe
// 3"; a KiNET supply ("3: Name (port 2)"); a remote device by its name, a
// node port as "Name (DMX port 1)" ("SDI", or "Vextrum" for a node whose SDI
// ports speak it); a DALI interface by its name; "Corvane Brevlox"; any
// other kind "DMX universe 1" (the number + 1). With `numberOnly` Art-Net
// gives its port address and the numbered kinds their number + 1, the others
// are unchanged. An unassigned supply or device (owner -1) is said so; a
// node port of an absent device, or an absent DALI interface, is empty. The
// brand chooses the device type names.
QString outputDescription(const Universe::Address& address, bool numberOnly, std::uint8_t brand = 0);
// The output text of the universe with that id in the current database; empty
// for id -1 and for an id that names no universe.
QString universeName(std::uint32_t universeId, bool numberOnly, std::uint8_t brand = 0);
// The fixture model's name of a patch point: "Unknown" (disambiguation
// "Patch point name") for an absent model or a patch point without a name;
// with `omitSingle` the empty text for a model with one patch point.
QString patchPointName(std::uint32_t modelId, std::uint64_t patchPoint, bool omitSingle);
// The fixture's text as fixtureName gives it, then " - " and the patch point
// name of its model when that is not empty.
QString fixturePatchPointName(std::uint32_t fixtureId, bool numberPrefix, std::uint64_t patchPoint, bool omitSingle);
// The key's type name for the brand, a space and its serial number.
QString nodeKeyText(const NodeKey& key, std::uint8_t brand = 0);
// Whether an English indefinite article before the name is "an": it starts
// with a vowel sound. An initialism ("QVN M4", "M4", "RGB") is read letter by
// letter, so its first letter's name counts ("an M4", "a QVN M4"); any other
// word by its first letter ("an Orbit", "a Kivorra Control").
bool takesAn(const QString& name);

} // namespace TextUtils
