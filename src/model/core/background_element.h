#pragma once

// A background image placed on a layout, object array 51.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QUuid>

#include <cstdint>

class BackgroundElement : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(460)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::BackgroundElement; }

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Image, file name, extra byte and scale exactly; position and clip with
    // the fuzzy floating-point comparison.
    bool operator==(const BackgroundElement& other) const;
    bool operator!=(const BackgroundElement& other) const { return !(*this == other); }

    // The image file among the project resources; null when only the file name is known.
    QUuid image;
    QString fileName;
    double scale = 1.0;
    QPointF position;
    // The part of the image that is shown.
    QRectF clip{0.0, 0.0, 0.0, 0.0};
    std::uint8_t extraByte = 0;
};
