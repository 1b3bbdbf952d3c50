/*
 * Chooses the crossfade path a new element fades along, from its function, its look element and
 * the change of intensity. initialiseFade() calls setFade() first, which fills start, length and
 * path, and then adjustPath(), which may replace that path. A path marked DefaultPath is asked of
 * the parameter again when a release fade starts.
 */
#include "playback/play_el_kdr.h"

#include "model/programming/function.h"
#include "model/programming/lkel.h"
#include "playback/add_look_data.h"
#include "playback/play_fix_element.h"
#include "playback/play_param_base.h"

namespace {

// Paths 8 to 15 by function: intensity, the subtractive colours with colour
// temperature, everything else.
unsigned mapKdrPath(unsigned funcId, unsigned path)
{
    // Intensity turns 8 and 9 into 1, exchanges 12 and 13, and keeps the rest.
    if (funcId == FunctionIntensity) {
        switch (path) {
        case 8:
        case 9:
            return 1;
        case 12:
            return 13;
        case 13:
            return 12;
        default:
            return path;
        }
    }
    if (funcId >= 1 && funcId <= 4)
        return (path == 10 || path == 11) ? 1 : path;
    return 1;
}

bool isColourFunction(unsigned funcId)
{
    return funcId >= 1 && funcId <= 4;
}

} // namespace

void PlayElKdr::setFade(unsigned funcId, PlayParamBase& param, std::int32_t time, std::int32_t fadeTime,
                        std::int32_t delay, unsigned path)
{
    m_start = time + delay;
    m_fade = fadeTime;
    setPath(path & 0xF);
    const unsigned id = getPath();
    if (id == 0) {
        setFlag(DefaultPath);
        setPath(param.getCrossfadePath() & 0xF);
    } else if (id >= 8) {
        // Only a path the caller named is mapped: 10 becomes 1 for functions 1 to 4, while 12
        // stays 12 there. A default taken from the parameter is used as it is.
        setPath(mapKdrPath(funcId, id));
    }
}

void PlayElKdr::adjustPath(unsigned lkelType, unsigned funcId, const PlayFixElement* fixElement,
                           IntensityChange intensityChange)
{
    const unsigned path = getPath();
    if (path >= 8 || path == 2 || path == 3)
        return;
    const bool hueFunction = fixElement && fixElement->hasHueEntry(funcId);
    if (lkelType == 12) {
        // Still 0 here means that the parameter's own default was 0 as well.
        if (path == 0) {
            setFlag(DefaultPath);
            setPath(1);
        }
        return;
    }
    // Overrides even a path the look element named, if it is 1 or 4 to 7, since 2, 3 and those
    // from 8 up have returned above.
    if (intensityChange != IntensityChange::None && (isColourFunction(funcId) || hueFunction)) {
        setFlag(DefaultPath);
        setPath(intensityChange == IntensityChange::Rising ? 2 : 3);
        return;
    }
    if (fixElement && (fixElement->getFlags() & PlayFixElement::HueTableColour) && isColourFunction(funcId)
        && fixElement->isHueLevelTableEmpty()) {
        setFlag(DefaultPath);
        setPath(2);
    }
}

void PlayElKdr::initialiseFade(const Lkel& lkel, PlayParamBase& param, const AddLookData& data)
{
    setFade(lkel.getParameterId(), param, data.time, data.fadeTime, data.delay, lkel.getCrossfadePath());
    adjustPath(lkel.getType(), lkel.getParameterId(), data.fixElement, data.intensityChange);
}
