#include "model/programming/function_value.h"

#include "model/programming/lkel.h"

#include <algorithm>

void FunctionValue::read(const Lkel& element)
{
    if (element.getType() == LKEL_RELEASE) {
        flags |= Released;
        return;
    }
    flags = Set;
    value = element.getRawValue();
    levelMode = element.getCrossfadePath();
    effectKind = static_cast<std::uint32_t>(element.getFxTable());
    if (effectKind == 0)
        return;
    effectDepth = std::uint32_t(element.getFxAmplitude()) << 8;
    effectPeriod = static_cast<std::uint32_t>(std::max(element.getFxPeriod(), 0));
    effectOffset = static_cast<std::uint32_t>(std::max(element.getFxOffset(), 0));
    effectSize = static_cast<std::uint32_t>(std::max(element.getFxSize(), 0));
    effectSpread = element.getFxStyleNibble();
    effectSharedSize = static_cast<std::uint16_t>(element.getFxShots());
    effectMirror = element.getFlag(Lkel::FxMirror);
    effectReverse = element.getFlag(Lkel::FxReverse);
    effectSnapRelease = element.getFlag(Lkel::SnapRelease);
    flags |= HasEffect;
}

Lkel FunctionValue::toLkel(std::uint16_t elementId, std::uint8_t functionId) const
{
    Lkel element;
    element.setElementId(elementId);
    element.setParameterId(functionId);
    element.setType(LKEL_VALUE);
    element.setValue(value);
    element.setCrossfadePath(static_cast<std::uint8_t>(levelMode));
    if (effectKind == 0)
        return element;
    element.setFxTable(static_cast<std::uint8_t>(effectKind));
    element.setFxAmplitude(effectDepth >= 0xFFFF ? 255 : static_cast<std::uint8_t>(effectDepth >> 8));
    // Timings are kept non-negative; larger values saturate as the packing does.
    const auto clamp = [](std::uint32_t v) { return static_cast<std::int32_t>(std::min<std::uint32_t>(v, 0x7FFFFFFF)); };
    element.setFxTiming(clamp(effectPeriod), clamp(effectOffset), clamp(effectSize));
    element.setFxStyle(static_cast<std::uint8_t>(effectSpread));
    element.setFxShots(static_cast<std::uint8_t>(effectSharedSize));
    element.setFlag(Lkel::FxMirror, effectMirror);
    element.setFlag(Lkel::FxReverse, effectReverse);
    element.setFlag(Lkel::SnapRelease, effectSnapRelease);
    return element;
}
