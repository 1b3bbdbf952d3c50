#pragma once

// The one-line descriptions of triggers (array 16), conditions (array 17) and
// actions (array 18) and the icon file names of their kinds. A description
// reads the committed object of the current database: its record, and the
// objects it names, written by the shared phrases of description_helpers.h.
// The brand byte chooses whose model names the device texts show and has no
// other effect. An id that names no object of the kind gives "???"; kind 29
// of the triggers, 48 of the actions and every kind beyond the tables give
// "??? - TODO - ???". The IO-module kinds ask the IO-module runtime, bounded
// by its time limit ("???" without an answer).

#include <QString>

#include <cstdint>

namespace TextUtils {

// "trigger_startup.svg" and the like: bare file names; the empty text for a
// kind without icon and for any kind outside the table. Each table is built
// once; the names come back as shared copies, never built again.
QString triggerIconName(std::int32_t kind);
QString conditionIconName(std::int32_t kind);
QString actionIconName(std::int32_t kind);

QString triggerDescription(std::uint32_t triggerId, std::uint8_t brand);
QString conditionDescription(std::uint32_t conditionId, std::uint8_t brand);
QString actionDescription(std::uint32_t actionId, std::uint8_t brand);

// The text of kinds without a description.
QString todoDescription();

} // namespace TextUtils
