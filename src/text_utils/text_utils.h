#pragma once

// The texts the user sees for engine values: names of log categories and
// levels, and (as the display-text layer grows) display names of objects.
// Translated in the context "TextUtils".

#include "archive/archive_error.h"

#include <QString>

#include <cstdint>

class Trigger;
class TriggerScript;

namespace TextUtils {

// Folders 0 to 3 are the fixed "Media", "Custom Presets", "Scenes" and
// "Recordings"; -1 an empty text; any other folder its user name, or
// "Unnamed Folder" when that is empty (or the folder is absent).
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
QString triggerScriptName(std::uint32_t scriptId, Archive::DatabaseId databaseId = 0);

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
// with its number; empty for an id that names no clip in the current database.
QString mediaClipName(std::uint32_t clipId);

// The user name of the KiNET power supply with that id in the current
// database; with `numberPrefix` its number and ": " come first, with
// `substitute` "KiNET Power Supply %1" (its number) replaces an empty name.
// `wasEmpty`, when given, tells whether the stored name was empty. Empty for
// id -1 and for an id that names no supply.
QString kinetPowerSupplyName(std::uint32_t supplyId, bool numberPrefix, bool substitute, bool* wasEmpty = nullptr);

// The timeline's own name, else "Timeline %1" with its number; with
// `numberPrefix` its number and ": " come first. Empty for id -1 and for an
// id that names no timeline.
QString timelineName(std::uint32_t timelineId, bool numberPrefix = false, Archive::DatabaseId databaseId = 0);
// The same for a static scene ("Scene %1") and a trigger ("Trigger %1").
QString staticSceneName(std::uint32_t sceneId, bool numberPrefix = false, Archive::DatabaseId databaseId = 0);
QString triggerName(std::uint32_t triggerId, bool numberPrefix = false, Archive::DatabaseId databaseId = 0);
QString triggerName(const Trigger& trigger, bool numberPrefix = false);
// The capacity messages of the model operations, translated in the context
// "QObject" with the count as plural number. A kind is an object-array id
// (8 standing for the project's functions); only the kinds that have a text
// may be passed (a caller error otherwise, answered with an empty text).
// "There is insufficient capacity to create %1." with the kind's phrase.
QString insufficientCapacityText(std::uint32_t kind, std::uint64_t wanted);
// "You can only create %1 more %2 in this project." with the free count and
// the kind's noun, or for 0 "You cannot create any more %1 in this project.".
QString remainingCapacityText(std::uint32_t kind, std::uint64_t free);
// Whether the kind has capacity texts.
bool hasCapacityTexts(std::uint32_t kind);

// The protocol name of an output kind (a universe address's kind): "DMX",
// "Art-Net", "KiNET", ...; "Unknown" for a value that names no kind.
QString outputProtocolName(std::uint32_t kind);
// A remote device's own name, else "Remote DMX %1" / "Remote DALI %1" for
// those types, else its type and number ("... number 3"); empty for id -1 and
// for an id that names no device in the current database.
QString remoteDeviceName(std::uint32_t deviceId);
// The text of a universe's output ("DMX universe 1", "Art-Net Net 1 Sub-Net
// 2 Universe 3", the power supply and port of a KiNET port, the device of a
// node port). With `numberOnly` the numbered kinds give only their number
// (Art-Net its port address, the others the number + 1). Empty for id -1 and
// for an id that names no universe in the current database.
QString universeName(std::uint32_t universeId, bool numberOnly);

} // namespace TextUtils
