/*
 * Adds one text to TagSet and stores it after the base data, under a type code of its own.
 */
#pragma once

// A custom tag set: the user's own kind, with a description.

#include "archive/object_base.h"
#include "model/core/tag_set.h"

#include <QString>

class CustomTagSet : public TagSet
{
public:
    ARCHIVE_TYPE_CODE(457)

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;
    Type getType() const override { return Custom; }

    // Refers to the member itself, so a later setDescription shows through it.
    const QString& getDescription() const { return description; }
    void setDescription(const QString& text) { description = text; }

private:
    QString description;
};
