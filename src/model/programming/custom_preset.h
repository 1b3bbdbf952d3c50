#pragma once

// User-defined effect presets kept in the project, and the named parameter
// values they hold. Timeline elements that use a custom preset keep the same
// set of values, which is why the set knows how to merge and apply itself
// when several elements are edited at once.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/programming/preset_parameters.h"

#include <QString>

#include <memory>

// A custom preset, object array 10.
class CustomPreset : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(182)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::CustomPreset; }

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
