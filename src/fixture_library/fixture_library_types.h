#pragma once

// Records the fixture library shares with its parser and its callers: where a
// definition came from (and so which one wins), the manufacturers and the
// functions of the library's tables.

#include <QString>

#include <cstdint>
#include <map>
#include <vector>

namespace FixtureLibraryTypes {

// Where a definition came from; the lowest source wins when two define one key.
enum LibrarySource : int {
    SourceProject = 0,
    SourceTemplates = 1,
    SourceAliases = 2,
    SourceUser = 3,
    SourceDownloads = 4,
    SourceSystem = 5,
    SourceLibraryData = 6,
};

// A row of the manufacturers table.
struct Manufacturer
{
    std::uint16_t id = 0;
    // -1 when the maker has no ESTA id.
    std::int16_t estaId = -1;
    QString name;
};

// A row of the functions table: the function's name and its one kind bit
// (the kind bits of `Function::Kind`).
struct FunctionInfo
{
    QString name;
    std::int32_t kind = 0;
};

using FunctionList = std::vector<FunctionInfo>;
// Function name to its position in the function list, names compared case-sensitively.
using FunctionNameIndex = std::map<QString, int>;

} // namespace FixtureLibraryTypes
