#pragma once

// The table of property kinds, keyed by QUuid. It holds the fourteen kinds of
// the program from its first use on and is read-only once the program runs,
// so readers on any thread need no lock.

#include "model/interfaces/interaction_value_type.h"

#include <QString>
#include <QUuid>

#include <functional>

class InteractionPropertyRegistry
{
public:
    // Returns the translated name, so the name follows the current language.
    using NameFunction = std::function<QString()>;

    // Enters a kind and returns its QUuid. A text that is not a QUuid, or a
    // QUuid already registered, is a program-construction error: it fails an
    // assertion and ends the program.
    static QUuid registerProperty(const char* uuidText, InteractionValueType valueType, NameFunction name);

    // Empty for a kind that is not registered.
    static QString nameOf(const QUuid& propertyId);
    // Unknown for a kind that is not registered.
    static InteractionValueType valueTypeOf(const QUuid& propertyId);
    static bool sameValueType(const QUuid& first, const QUuid& second);
};
