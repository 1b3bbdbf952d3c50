/*
 * Keeps parameter values in a map ordered by name and combines such maps for editing. For a
 * multi-selection, mergeSelection records disagreement in the unanimous flags, and applySelection
 * reads those flags to choose between the edited value and the element's own. reconcile moves a
 * set over to a new list of parameters while carrying chosen old values along.
 */
#include "model/programming/preset_parameters.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/programming/preset_parameter_value.h"

namespace {

// A stored entry: an empty name, tag 184, code and kind.
constexpr quint64 MinEntrySize = 4 + 2 + 2 + 2;

} // namespace

// ---- PresetParameters ----

bool PresetParameters::differs(const PresetParameters& other) const
{
    if (values.size() != other.values.size())
        return true;
    // Both maps have the same size and order, so one end test covers both iterators.
    for (auto mine = values.begin(), theirs = other.values.begin(); mine != values.end(); ++mine, ++theirs) {
        if (mine->first != theirs->first || !(mine->second == theirs->second))
            return true;
    }
    return false;
}

void PresetParameters::mergeSelection(const PresetParameters& other)
{
    for (auto& [name, value] : values) {
        // The flag goes from 1 to 0 and never back here, so merging several elements in turn adds
        // up their disagreements.
        if (value.unanimous != 1)
            continue;
        const auto theirs = other.values.find(name);
        if (theirs == other.values.end() || !(theirs->second == value))
            value.unanimous = 0;
    }
}

void PresetParameters::applySelection(const PresetParameters& edited)
{
    Values previous = std::move(values);
    // A moved-from map has unspecified contents, so it is emptied explicitly before refilling.
    values.clear();
    for (const auto& [name, value] : edited.values) {
        if (value.unanimous == 1) {
            values.emplace(name, value);
            continue;
        }
        // With edited A (unanimous) and B (not), and B and C held here, the result is the edited A
        // and the own B; C is dropped.
        auto kept = previous.find(name);
        if (kept != previous.end())
            values.emplace(name, std::move(kept->second));
    }
}

bool PresetParameters::reconcile(const PresetParameters& newSet, const KeepSet& keep)
{
    Values previous = std::move(values);
    values.clear();
    for (const auto& [name, value] : newSet.values) {
        const auto old = previous.find(name);
        // An old payload of another kind cannot serve the new parameter, so the new value is taken
        // whole.
        if (old == previous.end() || old->second.kind != value.kind) {
            values.emplace(name, value);
            continue;
        }
        PresetParameterValue& entry =
            values.emplace(name, keep.contains({name, value.kind}) ? std::move(old->second) : value).first->second;
        entry.parameterCode = value.parameterCode;
        if (value.kind == PresetParameterValue::Integers) {
            // Index 0 is the value itself and may be the kept one; the rest follow the new set.
            // Kept {50, 0, 100, 0} with new {10, 0, 255, 1} gives {50, 0, 255, 1}.
            for (std::size_t i = 1; i < entry.integers.size(); ++i)
                entry.integers[i] = value.integers[i];
        } else if (value.kind == PresetParameterValue::Reals) {
            entry.reals[1] = value.reals[1];
            entry.reals[2] = value.reals[2];
            entry.realByte = value.realByte;
        }
    }
    return true;
}

void PresetParameters::load(Archive::InStream& in)
{
    values.clear();
    in.beginTag(Archive::TagMap);
    const quint32 count = in.readCount(MinEntrySize);
    for (quint32 i = 0; i < count; ++i) {
        QString name;
        in >> name;
        // A repeated name reads into the value read before.
        Archive::readRecord(in, values[name]);
    }
    in.endTag(Archive::TagMap);
}

void PresetParameters::save(Archive::OutStream& out) const
{
    out.beginTag(Archive::TagMap, true);
    out << static_cast<quint32>(values.size());
    for (const auto& [name, value] : values) {
        out << name;
        Archive::writeRecord(out, value);
    }
    out.endTag(Archive::TagMap);
}
