#pragma once

// The values of the project's text slots: named texts that text elements show
// in place of slot names, set at run time and kept with the project.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"

#include <QString>

#include <map>

class TextSlotValues : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(207)
    // The project singleton object 11 of array 0.
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::Misc; }
    static constexpr Archive::ObjectId TextSlotValuesObjectId = 11;

    // Tag 8, uint32 count, per entry the slot name and its value. Loading replaces the table.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<TextSlotValues>(*this); }

    // The slot's value, empty when it has none.
    QString value(const QString& slot) const;
    // An empty text removes the slot's value.
    void setValue(const QString& slot, const QString& text);

    std::map<QString, QString> values;
};
