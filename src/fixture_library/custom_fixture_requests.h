#pragma once

// What the user asks for when deriving a fixture of their own from the
// library: a custom fixture (a full copy saved under a new name) or an alias
// (a short file pointing at its base fixture that changes name, size and shape).

#include "model/core/fixture_model_key.h"

#include <QString>

#include <cstdint>

struct CustomFixtureRequest
{
    // Bit 31 set asks for the hue-table conversion of the copy.
    FixtureModelKey sourceKey;
    QString name;
    // With its suffix; a plain name inside the "Custom" folder.
    QString fileName;
};

struct AliasRequest
{
    // The base fixture's key when creating, the alias's own when editing.
    FixtureModelKey key;
    QString name;
    // Tenths of the unit the file states.
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    // 0 square, 1 circular.
    std::uint32_t shape = 1;
};
