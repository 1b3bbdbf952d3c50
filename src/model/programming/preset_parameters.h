#pragma once

// Parameter values by name (case-sensitive order).

#include "archive/record_code.h"
#include "model/programming/preset_parameter_value.h"

#include <QString>

#include <cstdint>
#include <map>
#include <set>
#include <utility>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class PresetParameters
{
public:
    ARCHIVE_RECORD_CODE(PresetParameters, 183)

    using Values = std::map<QString, PresetParameterValue>;
    // Names and kinds whose earlier value survives a reconcile.
    using KeepSet = std::set<std::pair<QString, std::uint32_t>>;

    // True when the sets differ in size or in any name or value.
    bool differs(const PresetParameters& other) const;
    bool operator==(const PresetParameters& other) const { return !differs(other); }

    // Clears the unanimous flag of every value the other set lacks or holds differently.
    void mergeSelection(const PresetParameters& other);
    // Takes the names of the edited set: unanimous values are taken as
    // edited, the others keep this set's value (and are dropped where this
    // set has none).
    void applySelection(const PresetParameters& edited);
    // Takes the names and values of the new set; where an earlier value of
    // the same name and kind is to be kept, it is kept, with the new set's
    // code and the new set's further integers, doubles and byte. Always true.
    bool reconcile(const PresetParameters& newSet, const KeepSet& keep);

    // Tag 8, uint32 count, per entry the name and the value between tags
    // 184. Loading replaces the set.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    Values values;
};
