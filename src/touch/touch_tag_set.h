#pragma once

// A tag set as the tag-set model hands it to the theme inside a QVariant.

// moc cannot read the C++20 library headers the model headers bring in.
#ifndef Q_MOC_RUN
#include "touch/touch_project_data.h"
#endif
#include "touch/touch_ids.h"

#include <QColor>
#include <QMetaType>
#include <QString>

#include <cstdint>

namespace Touch {

struct TagSet
{
    TagSet() = default;
    // The colour from the record's packed RGB value.
    explicit TagSet(const ProjectData::TagSet& record);

    TagSetId id = NoId;
    QString name;
    std::uint32_t userNumber = 0;
    QColor colour;
    bool controlPanelEditable = false;
};

} // namespace Touch

Q_DECLARE_METATYPE(Touch::TagSet)
