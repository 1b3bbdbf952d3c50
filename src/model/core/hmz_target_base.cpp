#include "model/core/hmz_target_base.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/core/legacy_core_data.h"

void HmzTargetBase::loadGeometry(Archive::InStream& in, bool turns)
{
    qint32 storedRotation = 0;
    in >> size >> storedRotation >> position;
    rotation = turns && in.version <= 149
                   ? static_cast<std::int32_t>(static_cast<std::uint32_t>(storedRotation) * 360u)
                   : storedRotation;
    if (in.version <= 174) {
        // Older archives placed targets by their corner rather than their centre.
        position += QPointF(0.5, 0.5) - QPointF(size.width() * 0.5, size.height() * 0.5);
    }
}

namespace {

// A grey mask of the size, every pixel full.
void fillMask(Image& pixels, QSize size)
{
    if (size.width() <= 0 || size.height() <= 0) {
        pixels = Image(); // a target without pixels has no mask to fill
        return;
    }
    if (pixels.isNull() || pixels.getWidth() != size.width() || pixels.getHeight() != size.height()
        || pixels.getFormat() != Image::FormatGrayscale8)
        pixels = Image(size.width(), size.height(), Image::FormatGrayscale8);
    pixels.fill(255);
}

} // namespace

void HmzTargetBase::setIndexedTarget(QSize targetSize, std::uint8_t first, std::uint8_t second)
{
    mask.kind = OutputMask::ParameterMask;
    mask.parameter1 = first;
    mask.parameter2 = second;
    mask.fileName.clear();
    mask.fileName.squeeze();
    mask.image = QUuid();
    fillMask(mask.pixels, targetSize);
}

void HmzTargetBase::setNamedTarget(QSize targetSize)
{
    mask.kind = OutputMask::ImageMask;
    fillMask(mask.pixels, targetSize);
}
