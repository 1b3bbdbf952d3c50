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
