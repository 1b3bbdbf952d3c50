#pragma once

// The steps that the scene and tag forms of the equality and lookup
// transforms share; only their texts differ.

#include "interactions/interaction_value.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// On/Off: whether the delivered id is `id`; none for a value that is no id.
InteractionValue transformIdEquality(std::uint32_t id, const InteractionValue& value, QStringList& messages,
                                     const QString& matchText, const QString& noMatchText);

// The id assigned to the delivered number. `emptyText` for an empty lookup
// (whatever the value), `unassignedText` (%1 the number) for an entry of
// 0xFFFFFFFF, `boundsText` (%1 the number, %2 the last position) beyond it.
InteractionValue transformIdLookup(const std::vector<std::uint32_t>& lookup, const InteractionValue& value,
                                   QStringList& messages, const QString& emptyText, const QString& unassignedText,
                                   const QString& boundsText);
