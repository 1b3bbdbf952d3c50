#pragma once

// The parameter record of one kind of timeline element. Markers of
// multi-selection editing are -1 in the field's width unless a field's
// comment names another.

#include "model/programming/element_parameter_fields.h"

#include <QString>

#include <cstdint>
#include <vector>

// Type 14 "Direct Colour": named values, each absent, mixed (in a summary
// only) or a number.
struct DirectColourParameters
{
    struct Entry
    {
        enum Kind : std::uint8_t { None, Mixed, Value };

        QString name;
        Kind kind = None;
        std::uint32_t value = 0;

        bool operator==(const Entry& other) const
        {
            return name == other.name && kind == other.kind && (kind != Value || value == other.value);
        }
    };

    std::vector<Entry> entries;

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;
    bool operator==(const DirectColourParameters&) const = default;
    void merge(const DirectColourParameters& other);
    void apply(const DirectColourParameters& edit);
};
