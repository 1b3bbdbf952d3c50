#pragma once

// An archived reference to a touch theme by its id and revision, still read
// from older projects; stations keep their theme as a pair of their own.

#include "archive/object_base.h"

#include <QUuid>

#include <cstdint>

class Theme : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(461)

    // Archives up to version 371 follow the reference with skin data, read and dropped.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    QUuid themeId;
    std::uint32_t revision = 0;
};
