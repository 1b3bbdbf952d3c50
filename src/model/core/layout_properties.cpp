/*
 * Reads and writes a layout's size, colours, grid and background list. Loading branches twice on
 * the archive version, once for the background and once for the grid, and each branch must consume
 * exactly the fields of its era, or everything after it is misread. Saving writes just the newest
 * form.
 */
#include "model/core/layout_properties.h"

#include "archive/collection_io.h"
#include "archive/member_io.h"
#include "archive/object_base.h"
#include "archive/stream.h"
#include "model/core/background_element.h"
#include "model/core/legacy_core_data.h"

#include <QString>
#include <QUuid>

namespace {

// The id an out-of-band value of the load names; NO_ID when the caller set none.
std::uint32_t oobId(const Archive::InStream& in, int index)
{
    // The conversion reports failure through ok, so an unset value becomes NO_ID instead of
    // passing for object 0.
    bool ok = false;
    const uint id = in.getOOBData(index).toUInt(&ok);
    return ok ? id : Archive::NO_ID;
}

} // namespace

void LayoutProperties::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    in >> size >> backgroundColour;

    // Cleared first because the branches for retired forms leave this list alone, and a reused
    // object would otherwise keep its old ids.
    backgroundElements.clear();
    // The oldest form's name and byte are read only to move the stream past them.
    if (v <= 12) {
        QString name;
        quint8 value = 0;
        in >> name >> value;
    } else if (v <= 61) {
        quint32 reference = 0;
        quint8 value = 0;
        in >> reference >> value;
        // A reference with all bits set means no background, so nothing is filed.
        if (reference != 0xFFFFFFFFu) {
            // When the stream carries no legacy record, the reference is dropped.
            if (auto legacy = LegacyCoreData::fromStream(in))
                legacy->addLayoutBackgroundReference(oobId(in, Archive::OOBArrayId), oobId(in, Archive::OOBObjectId),
                                                     {reference, value});
        }
    } else if (v <= 302) {
        QUuid image;
        QString fileName;
        quint8 value = 0;
        in >> image >> fileName >> value;
        if (!image.isNull()) {
            if (auto legacy = LegacyCoreData::fromStream(in)) {
                auto element = std::make_shared<BackgroundElement>();
                element->image = image;
                element->fileName = fileName;
                element->extraByte = value;
                // Images of this era were placed at a tenth of their size.
                element->scale = 10.0;
                legacy->addLayoutBackgroundImage(oobId(in, Archive::OOBArrayId), oobId(in, Archive::OOBObjectId),
                                                 std::move(element));
            }
        }
    } else {
        Archive::readVector(in, backgroundElements);
    }

    in >> gridVisible >> gridColour;

    if (v >= 763) {
        in >> gridSpacing >> gridSubdivisions >> asymmetricGrid;
    } else {
        qint32 spacing = 0;
        qint32 subdivisions = 0;
        in >> spacing >> subdivisions;
        // One stored number served both axes, so a spacing of 240 becomes (240, 240).
        gridSpacing = QPoint(spacing, spacing);
        gridSubdivisions = QPoint(subdivisions, subdivisions);
    }
}

void LayoutProperties::save(Archive::OutStream& out) const
{
    // The field order must match what load reads for version 763 and later.
    out << size << static_cast<quint32>(backgroundColour);
    Archive::writeVector(out, backgroundElements);
    out << gridVisible << static_cast<quint32>(gridColour) << gridSpacing << gridSubdivisions << asymmetricGrid;
}

bool LayoutProperties::operator==(const LayoutProperties& other) const
{
    return size == other.size && backgroundColour == other.backgroundColour
           && backgroundElements == other.backgroundElements && gridVisible == other.gridVisible
           && gridColour == other.gridColour && gridSpacing == other.gridSpacing
           && gridSubdivisions == other.gridSubdivisions;
}
