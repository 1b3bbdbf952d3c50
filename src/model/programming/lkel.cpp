/*
 * Packs and unpacks the fields of a look element whose meaning depends on its type, and reads and
 * writes its archive form. The type nibble decides how the style bits, word B and word C are read,
 * so the type must be set before the amplitude or timing. Effect times share one decimal exponent
 * in word B, so they are set together and read back one by one. Saving writes the stored bits as
 * they are, while loading also moves the fields of older versions to their present places.
 */
#include "model/programming/lkel.h"

#include "archive/stream.h"
#include "model/programming/packed_time.h"
#include "pellin_core/diagnostics.h"

#include <algorithm>
#include <limits>

namespace {

// Flicker and text elements use the effect bits for settings of their own.
bool hasOwnEffectBits(std::uint8_t type)
{
    return type == LKEL_FLICKER || type == LKEL_TEXT_TRANSPARENCY || type == LKEL_TEXT;
}

bool isTextType(std::uint8_t type) { return type == LKEL_TEXT_TRANSPARENCY || type == LKEL_TEXT; }

// A 12-bit mantissa times 10^exponent. The exponent is three stored bits, so
// loaded data can ask for more than an int holds: such results saturate.
std::int32_t scaled(std::uint32_t mantissa, std::uint8_t exponent)
{
    // With a 12-bit mantissa, 4095 and exponent 5 give 409,500,000, which fits; exponent 7 gives
    // 40,950,000,000, which needs the 64-bit product and comes back as 2,147,483,647.
    std::int64_t value = mantissa;
    for (std::uint8_t i = 0; i < exponent; ++i)
        value *= 10;
    return static_cast<std::int32_t>(std::min<std::int64_t>(value, std::numeric_limits<std::int32_t>::max()));
}

constexpr std::uint32_t PeriodShift = 20;
constexpr std::uint32_t ExponentMask = 0xE000u;

} // namespace

Lkel Lkel::makeSceneReference(std::uint16_t sceneId)
{
    Lkel element;
    // Look recognises references to a whole scene by this id and leaves them out when it matches
    // elements against a mask.
    element.setElementId(0xFFFF);
    element.setParameterId(255);
    element.setType(LKEL_REFERENCE);
    element.setValue(sceneId);
    return element;
}

std::uint16_t Lkel::getValue() const
{
    // These four types are the ones that the three id readers below accept.
    PELLIN_TRAP(getType() == LKEL_REFERENCE || getType() == LKEL_FRAME_REF || getType() == LKEL_SEQUENCE_REF
                || getType() == LKEL_FLICKER_COLOUR);
    return getRawValue();
}

std::uint16_t Lkel::getReferenceId() const
{
    PELLIN_ASSERT(getType() == LKEL_REFERENCE);
    return getRawValue();
}

std::uint16_t Lkel::getFrameRefId() const
{
    PELLIN_ASSERT(getType() == LKEL_FRAME_REF);
    return getRawValue();
}

std::uint16_t Lkel::getSequenceRefId() const
{
    // A flicker colour element also holds a sequence id in its value word.
    PELLIN_ASSERT(getType() == LKEL_SEQUENCE_REF || getType() == LKEL_FLICKER_COLOUR);
    return getRawValue();
}

int Lkel::getFxShots() const { return hasOwnEffectBits(getType()) ? 0 : (m_wordB >> 5) & 7; }

int Lkel::getFxTable() const { return isTextType(getType()) ? 0 : (m_wordB >> 8) & 0x1F; }

int Lkel::getFxStyle() const { return hasOwnEffectBits(getType()) ? 0 : getFxStyleNibble(); }

std::uint8_t Lkel::getFxAmplitude() const
{
    // For a text element with amplitude 0xA7 the style nibble is 10 and bits 16-19 hold 7, so the
    // result is 10 * 16 + 7 = 167.
    if (isTextType(getType()))
        return static_cast<std::uint8_t>(getFxStyleNibble() * 16 + ((m_wordB >> 16) & 0xF));
    return static_cast<std::uint8_t>(m_wordC);
}

void Lkel::setFxAmplitude(std::uint8_t amplitude)
{
    if (isTextType(getType())) {
        // On a text element the style nibble is the upper half of the amplitude, so any later
        // setFxStyle call changes the amplitude too.
        setFxStyle(amplitude >> 4);
        m_wordB = (m_wordB & ~0xF0000u) | (std::uint32_t(amplitude & 0xF) << 16);
    } else {
        m_wordC = (m_wordC & ~0xFFu) | amplitude;
    }
}

// Divides the values that take part by 10 until the largest is below 4096, counting the divisions
// in the exponent. Period 12345, offset 500 and size 20 become 1234, 50 and 2 with exponent 1, and
// read back as 12340, 500 and 20. The digits cut off are lost, in the small values as well as the
// large one.
void Lkel::setFxTiming(std::int32_t period, std::int32_t offset, std::int32_t size)
{
    const std::uint8_t type = getType();
    const bool periodOnly = hasOwnEffectBits(type) || type == LKEL_PIXEL_MEDIA || type == LKEL_DMX_RECORDING;
    // A sequence reference keeps its size unscaled, and getFxSize returns it without the exponent.
    // Such a size must be below 4096 to pass the 12-bit mask below unchanged.
    const bool sizeScaled = !periodOnly && type != LKEL_SEQUENCE_REF;

    std::uint32_t exponent = 0;
    auto largest = [&] {
        std::int32_t m = period;
        if (!periodOnly)
            m = std::max(m, offset);
        if (sizeScaled)
            m = std::max(m, size);
        return m;
    };
    // Even the largest int, 2,147,483,647, drops to 2147 after six divisions, so the exponent fits
    // its three bits.
    while (largest() >= 4096) {
        period /= 10;
        if (!periodOnly)
            offset /= 10;
        if (sizeScaled)
            size /= 10;
        ++exponent;
    }

    m_wordB = (m_wordB & ~(ExponentMask | (0xFFFu << PeriodShift))) | ((exponent & 7) << 13)
        | ((std::uint32_t(period) & 0xFFF) << PeriodShift);
    // For these types the offset and size arguments are ignored and word C keeps its contents.
    if (periodOnly)
        return;
    // The low byte stays because it holds the amplitude.
    m_wordC = (m_wordC & 0xFFu) | ((std::uint32_t(offset) & 0xFFF) << 8) | ((std::uint32_t(size) & 0xFFF) << 20);
}

std::int32_t Lkel::getFxPeriod() const { return scaled(m_wordB >> PeriodShift, getFxExponent()); }

std::int32_t Lkel::getFxOffset() const
{
    if (hasOwnEffectBits(getType()))
        return 0;
    return scaled((m_wordC >> 8) & 0xFFF, getFxExponent());
}

std::int32_t Lkel::getFxSize() const
{
    const std::uint8_t type = getType();
    if (type == LKEL_SEQUENCE_REF)
        return static_cast<std::int32_t>(m_wordC >> 20);
    // Flicker and text elements store no size, so their period stands in for it.
    if (hasOwnEffectBits(type))
        return getFxPeriod();
    return scaled(m_wordC >> 20, getFxExponent());
}

std::int32_t Lkel::getFadeTime() const { return unpackTime(m_fade); }

std::uint16_t Lkel::setFadeTime(std::int32_t hundredths)
{
    m_fade = packTime(hundredths);
    return m_fade;
}

std::int32_t Lkel::getDelayTime() const { return unpackTime(m_delay); }

std::uint16_t Lkel::setDelayTime(std::int32_t hundredths)
{
    m_delay = packTime(hundredths);
    return m_delay;
}

void Lkel::save(Archive::OutStream& out) const
{
    const std::uint8_t type = getType();
    // The mantissa is written without its exponent, which follows near the end of the record.
    const quint16 periodMantissa = static_cast<quint16>(m_wordB >> PeriodShift);
    // The flags and table are taken straight from word B, because getFxTable would give 0 for text
    // elements and lose the stored bits.
    out << quint16(getElementId()) << quint8(getParameterId()) << quint16(getLayer()) << quint8(type)
        << quint16(getRawValue()) << quint8(getCrossfadePath()) << quint8(m_wordB & 0x1F) << quint8((m_wordB >> 8) & 0x1F);
    // This middle part has a layout of its own for some types, 6 bytes long or 7 in the default
    // case, so load must know the type before it can read on.
    switch (type) {
    case LKEL_LIVE_VIDEO:
    case LKEL_TEXT_TRANSPARENCY:
    case LKEL_TEXT:
        out << periodMantissa << quint16(getWordCLow()) << quint16(getWordCHigh());
        break;
    case LKEL_FLICKER:
        out << periodMantissa;
        for (int i = 0; i < 4; ++i)
            out << quint8(getWordCByte(i));
        break;
    case LKEL_DMX_RECORDING:
        out << periodMantissa << quint32(m_wordC);
        break;
    default:
        out << quint8(m_wordC & 0xFF) << periodMantissa << quint16((m_wordC >> 8) & 0xFFF) << quint16(m_wordC >> 20);
        break;
    }
    // Shots and style are written as raw bits for the same reason as the table above.
    out << quint8(getFxExponent()) << quint8((m_wordB >> 5) & 7) << quint8(getFxStyleNibble()) << quint8((m_wordB >> 16) & 0xF)
        << quint16(m_fade) << quint16(m_delay);
}

void Lkel::load(Archive::InStream& in)
{
    *this = Lkel();
    const quint16 v = in.version;

    quint16 elementId = 0, layer = 0, value = 0;
    quint8 parameterId = 0, type = 0, path = 0, flags = 0, table = 0;
    in >> elementId >> parameterId >> layer >> type >> value >> path >> flags >> table;
    // The mask comes before the switch so that the layout chosen matches the type that setType
    // keeps: a byte of 0x16 is read as flicker, type 6.
    type &= 0xF;
    setElementId(elementId);
    setParameterId(parameterId);
    setLayer(layer);
    setType(type);
    setValue(value);
    setCrossfadePath(path);

    quint16 period = 0;
    switch (type) {
    case LKEL_LIVE_VIDEO:
    case LKEL_TEXT_TRANSPARENCY:
    case LKEL_TEXT: {
        quint16 low = 0, high = 0;
        in >> period >> low >> high;
        setWordCHalves(low, high);
        break;
    }
    case LKEL_FLICKER: {
        in >> period;
        for (int i = 0; i < 4; ++i) {
            quint8 byte = 0;
            in >> byte;
            setWordCByte(i, byte);
        }
        break;
    }
    case LKEL_DMX_RECORDING: {
        quint32 c = 0;
        in >> period >> c;
        m_wordC = c;
        break;
    }
    default: {
        quint8 amplitude = 0;
        quint16 offset = 0, size = 0;
        in >> amplitude >> period >> offset >> size;
        // The masks keep an offset or size above 12 bits from spilling into the neighbouring
        // field.
        m_wordC = amplitude | (std::uint32_t(offset & 0xFFF) << 8) | (std::uint32_t(size & 0xFFF) << 20);
        break;
    }
    }

    quint8 exponent = 0, shots = 0, style = 0, textNibble = 0;
    in >> exponent >> shots >> style;
    const bool hasTextNibble = v >= 57 && v != 62;
    if (hasTextNibble)
        in >> textNibble;
    quint16 fade = 0, delay = 0;
    in >> fade >> delay;

    // Word B is built in one go once all its parts are read. The style belongs to word A and is
    // set separately.
    m_wordB = (flags & 0x1Fu) | (std::uint32_t(shots & 7) << 5) | (std::uint32_t(table & 0x1F) << 8)
        | (std::uint32_t(exponent & 7) << 13) | (std::uint32_t(textNibble & 0xF) << 16)
        | (std::uint32_t(period & 0xFFF) << PeriodShift);
    setFxStyle(style);
    m_fade = fade;
    m_delay = delay;

    // Older flicker elements kept their style, shots, table and text nibble
    // in the value word.
    if (!hasTextNibble && type == LKEL_FLICKER) {
        // An old value of 0x5A73 gives style 3, shots 7, table 20 and nibble 5. Bits 4-11 move as
        // one block, since shots and table lie side by side in word B.
        setFxStyle(value & 0xF);
        m_wordB = (m_wordB & ~0x000F1FE0u) | (std::uint32_t((value >> 4) & 0xFF) << 5) | (std::uint32_t(value >> 12) << 16);
        setValue(255);
    }
    // Older pixel media elements kept the frame array id in word C and the
    // mapping setting in the second time word.
    if (type == LKEL_PIXEL_MEDIA && (v < 146 || v == 150)) {
        // The old delay is saved first because the two settings swap places. The one moving into
        // word C has only a byte there, so 300 becomes 255.
        const std::uint16_t oldDelay = m_delay;
        m_delay = static_cast<std::uint16_t>(m_wordC & 0xFF);
        m_wordC = (m_wordC & ~0xFFu) | std::min<std::uint16_t>(oldDelay, 255);
    }
    // Older text elements had the style bits where shots and exponent are now.
    if (isTextType(type) && (v < 389 || (v >= 400 && v <= 403))) {
        // Read before setFxStyle overwrites it, as its low three bits go to the shots place. With
        // 5 in bits 5-7, bit 13 set and an old style of 6, the new style is 5 + 8 = 13 and bits
        // 5-7 become 6.
        const std::uint8_t oldStyle = getFxStyleNibble();
        setFxStyle(static_cast<std::uint8_t>(((m_wordB >> 5) & 7) | (((m_wordB >> 13) & 1) << 3)));
        // The mask also clears the exponent, so the period of such an element reads back as its
        // plain mantissa.
        m_wordB = (m_wordB & ~0xE0E0u) | (std::uint32_t(oldStyle & 7) << 5);
    }
}
