#include "model/core/layout.h"

#include "archive/collection_io.h"
#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/legacy_core_data.h"

#include <QVariant>

#include <algorithm>
#include <cmath>

namespace {

// The id an out-of-band value of the load names; NO_ID when the caller set none.
std::uint32_t oobId(const Archive::InStream& in, int index)
{
    bool ok = false;
    const uint id = in.getOOBData(index).toUInt(&ok);
    return ok ? id : Archive::NO_ID;
}

// Equal when the difference, scaled by 10^12, is at most the smaller magnitude;
// against zero, when the difference is at most 10^-12.
bool fuzzyEqual(double a, double b)
{
    const double difference = std::fabs(a - b);
    if (a == 0.0 || b == 0.0)
        return difference <= 1e-12;
    return difference * 1e12 <= std::min(std::fabs(a), std::fabs(b));
}

} // namespace

void LayoutProperties::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    in >> size >> backgroundColour;

    backgroundElements.clear();
    if (v <= 12) {
        QString name;
        quint8 value = 0;
        in >> name >> value;
    } else if (v <= 61) {
        quint32 reference = 0;
        quint8 value = 0;
        in >> reference >> value;
        if (reference != 0xFFFFFFFFu) {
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
        gridSpacing = QPoint(spacing, spacing);
        gridSubdivisions = QPoint(subdivisions, subdivisions);
    }
}

void LayoutProperties::save(Archive::OutStream& out) const
{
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

void Layout::load(Archive::InStream& in)
{
    if (in.version >= 300) {
        Archive::readRecord(in, userId);
    } else {
        in >> userId.userNumber >> userId.userName;
    }
    Archive::readRecord(in, m_properties);
    if (in.version >= 300) {
        quint32 space = 0;
        in >> space;
        m_spaceId = static_cast<std::int32_t>(space);
    }
}

void Layout::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, userId);
    Archive::writeRecord(out, m_properties);
    out << static_cast<quint32>(m_spaceId);
}

std::unique_ptr<Archive::ObjectBase> Layout::clone() const
{
    return std::make_unique<Layout>(*this);
}

void BackgroundElement::load(Archive::InStream& in)
{
    in >> image >> fileName >> scale >> position >> clip >> extraByte;
}

void BackgroundElement::save(Archive::OutStream& out) const
{
    out << image << fileName << scale << position << clip << extraByte;
}

std::unique_ptr<Archive::ObjectBase> BackgroundElement::clone() const
{
    return std::make_unique<BackgroundElement>(*this);
}

bool BackgroundElement::operator==(const BackgroundElement& other) const
{
    return image == other.image && fileName == other.fileName && extraByte == other.extraByte
           && scale == other.scale && fuzzyEqual(position.x(), other.position.x())
           && fuzzyEqual(position.y(), other.position.y()) && fuzzyEqual(clip.x(), other.clip.x())
           && fuzzyEqual(clip.y(), other.clip.y()) && fuzzyEqual(clip.width(), other.clip.width())
           && fuzzyEqual(clip.height(), other.clip.height());
}
