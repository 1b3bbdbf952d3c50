#pragma once

// User-defined effect presets kept in the project, and the named parameter
// values they hold. Timeline elements that use a custom preset keep the same
// set of values, which is why the set knows how to merge and apply itself
// when several elements are edited at once.

#include "archive/object_base.h"
#include "archive/record_code.h"

#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>

class ColourGradient;

// One parameter value; `kind` says which payload is present. Copies are deep:
// a gradient belongs to one value only.
class PresetParameterValue
{
public:
    ARCHIVE_RECORD_CODE(PresetParameterValue, 184)

    enum Kind : std::uint32_t {
        Bool = 0,
        // Four integers, the value first.
        Integers = 1,
        // Three doubles, the value first, and a byte.
        Reals = 2,
        Bytes = 3,
        Gradient = 4,
        // This kind and any above carry nothing.
        Empty = 5,
    };

    PresetParameterValue();
    PresetParameterValue(const PresetParameterValue& other);
    PresetParameterValue& operator=(const PresetParameterValue& other);
    PresetParameterValue(PresetParameterValue&&) noexcept;
    PresetParameterValue& operator=(PresetParameterValue&&) noexcept;
    ~PresetParameterValue();

    // Equal codes and kinds, then the payload of the kind. Doubles compare as
    // numbers, so a NaN value never equals anything.
    bool operator==(const PresetParameterValue& other) const;

    // The gradient of a gradient value; null until one is set or read.
    const ColourGradient* gradient() const { return m_gradient.get(); }
    // Makes this a gradient value holding a copy of the gradient.
    void setGradient(const ColourGradient& gradient);

    // uint16 code, uint16 kind, then the payload of the kind (the gradient
    // between tags 185).
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    std::uint16_t parameterCode = 0;
    std::uint32_t kind = Empty;
    bool boolValue = false;
    std::array<std::int32_t, 4> integers{};
    std::array<double, 3> reals{};
    std::uint8_t realByte = 0;
    std::array<std::uint8_t, 3> bytes{};
    // Cleared when the elements of a multi-selection disagree on the value; not stored.
    std::uint8_t unanimous = 1;

private:
    std::unique_ptr<ColourGradient> m_gradient;
};

// Parameter values by name (case-sensitive order).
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

// A custom preset, object array 10.
class CustomPreset : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(182)
    static constexpr Archive::ArrayId _getArrayId() { return 10; }

    // String name, string text, the parameters between tags 183. Data of
    // archive version 69 and older hold a byte array after the text, which
    // is dropped.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<CustomPreset>(*this); }

    // Stores the name on one line.
    void setName(const QString& text);

    QString name;
    QString text;
    // Kept in memory only.
    QString runtimeText;
    PresetParameters parameters;
};
