#pragma once

// Reads one fixture definition text into a `FixtureModel`: the keyword lines,
// the completion of parameters and elements with the colour-mixing rules and
// virtual parameters, and the end-of-text geometry and checks. The text is
// outside input: every count is bounded before it is stored and the first
// error stops the parse with a message that names the line.

#include "fixture_library/fixture_library_types.h"
#include "model/programming/fixture_model.h"

#include <QString>

#include <functional>

class QIODevice;

namespace FixtureLibraryParser {

using ModelLookup = std::function<const FixtureModel*(const FixtureModelKey&)>;
using ManufacturerLookup = std::function<const FixtureLibraryTypes::Manufacturer*(std::uint16_t)>;

struct ParseFixtureModelParams
{
    const FixtureLibraryTypes::FunctionList& functions;
    const FixtureLibraryTypes::FunctionNameIndex& functionIndex;
    // Finds the model an alias is based on; finds nothing by default.
    ModelLookup modelLookup = [](const FixtureModelKey&) -> const FixtureModel* { return nullptr; };
    ManufacturerLookup manufacturerLookup = [](std::uint16_t) -> const FixtureLibraryTypes::Manufacturer* {
        return nullptr;
    };
};

struct ParseResult
{
    // Empty on success.
    QString error;
    // What was built; only usable on success.
    FixtureModel model;
    // False for a text without a "fixture" line (the model then has the invalid key).
    bool fixtureSeen = false;
};

// Longest line accepted, in bytes; longer lines are refused, not read whole.
constexpr qint64 MaxLineBytes = 64 * 1024;
// Elements (copies included) and geometry points a model may hold.
constexpr std::size_t MaxElements = 8192;

// Reads the device from its current position to its end or to the first error.
ParseResult parseFixtureModel(QIODevice* device, const ParseFixtureModelParams& params);
// The same over a text held whole, read line by line as a device would be.
ParseResult parseFixtureModel(const QByteArray& text, const ParseFixtureModelParams& params);

} // namespace FixtureLibraryParser
