/*
 * Streams, copies and themes a slider. load and save go through the same fields in the same order,
 * and load alone bends to older archives by checking the stream's version. Format, range and
 * suffix belong together: setValueFormat sets all of them for the two fixed formats, and load
 * recognises a custom range that equals a fixed one.
 */
#include "model/interfaces/interface_slider.h"

#include "archive/stream.h"
#include "model/interfaces/control_fields.h"
#include "model/interfaces/skin_item_type.h"

namespace {

// Archive versions of the older stored forms.
constexpr quint16 FirstExtraByte = 53;
constexpr quint16 LastSuffixlessPercent = 82;

} // namespace

void InterfaceSlider::load(Archive::InStream& in)
{
    loadCommon(in);
    quint8 format = 0;
    in >> m_flagSetting >> format >> m_valueSuffix;
    m_valueFormat = format;
    // In archives up to version 82 the suffix just read is replaced for percent sliders, so they
    // still show the sign.
    if (in.version <= LastSuffixlessPercent && m_valueFormat == Percent)
        m_valueSuffix = QStringLiteral("%");
    in >> m_minimum >> m_maximum >> m_intSetting;
    // A new slider starts with 255 here, so the reset is what gives sliders from before version 53
    // the value 0.
    m_extraByte = 0;
    if (in.version >= FirstExtraByte)
        in >> m_extraByte;
    // Sliders stored with a custom range that is one of the fixed formats get that format.
    if (m_valueFormat == CustomRange && m_minimum == 0) {
        // The suffix has to match as well as the range: 0 to 100 with "%" becomes Percent, while 0
        // to 100 with no suffix stays a custom range.
        if (m_maximum == 100 && m_valueSuffix == QStringLiteral("%"))
            m_valueFormat = Percent;
        else if (m_maximum == 255 && m_valueSuffix.isEmpty())
            m_valueFormat = Range255;
    }
    in >> m_incrementValueByte >> m_decrementValueByte >> m_captionFontSize >> m_valueFontSize;
    ControlFields::readWordWrap(in, m_wordWrap);
    in >> m_handleSize >> m_spacing;
    ControlFields::readAlignment(in, m_caption);
    ControlFields::readAlignment(in, m_value);
}

void InterfaceSlider::save(Archive::OutStream& out) const
{
    saveCommon(out);
    // The casts fix the stored width of each number and must agree with what load reads; the
    // format, for one, takes a single byte.
    out << m_flagSetting << quint8(m_valueFormat) << m_valueSuffix << qint32(m_minimum) << qint32(m_maximum)
        << qint32(m_intSetting) << quint8(m_extraByte) << quint8(m_incrementValueByte) << quint8(m_decrementValueByte)
        << quint32(m_captionFontSize) << quint32(m_valueFontSize) << m_wordWrap << m_handleSize << quint32(m_spacing);
    ControlFields::writeAlignment(out, m_caption);
    ControlFields::writeAlignment(out, m_value);
}

// Unlike clone, the copy gives up both value bytes, so it does not answer to the bytes of the
// slider it came from; all other settings carry over.
std::unique_ptr<InterfaceControl> InterfaceSlider::duplicate() const
{
    auto copy = std::make_unique<InterfaceSlider>(*this);
    copy->m_incrementValueByte = NoValueByte;
    copy->m_decrementValueByte = NoValueByte;
    return copy;
}

std::uint8_t InterfaceSlider::valueByte(ControlState state) const
{
    switch (state) {
    case ControlState::Increment:
        return m_incrementValueByte;
    case ControlState::Decrement:
        return m_decrementValueByte;
    default:
        return NoValueByte;
    }
}

// States other than Increment and Decrement are ignored, matching valueByte, which returns
// NoValueByte for them.
void InterfaceSlider::setValueByte(ControlState state, std::uint8_t byte)
{
    if (state == ControlState::Increment)
        m_incrementValueByte = byte;
    else if (state == ControlState::Decrement)
        m_decrementValueByte = byte;
}

// A custom range keeps the present minimum, maximum and suffix, so going from Percent to
// CustomRange starts at 0 to 100 with "%".
void InterfaceSlider::setValueFormat(int format)
{
    m_valueFormat = format;
    if (format == Percent) {
        m_minimum = 0;
        m_maximum = 100;
        m_valueSuffix = QStringLiteral("%");
    } else if (format == Range255) {
        m_minimum = 0;
        m_maximum = 255;
        m_valueSuffix.clear();
    }
}

// Covers only font sizes, wrapping, handle size, spacing and alignments. Range, format, suffix and
// value bytes are not listed, so a theme leaves them alone.
void InterfaceSlider::applyTheme(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme)
{
    const int type = SkinItemType::Slider;
    THEME_UNSIGNED("captionFontSize", m_captionFontSize);
    THEME_UNSIGNED("valueFontSize", m_valueFontSize);
    THEME_BOOL("wordWrap", m_wordWrap);
    THEME_DOUBLE("handleSize", m_handleSize);
    THEME_UNSIGNED("spacing", m_spacing);
    THEME_SIGNED("captionTextHorizontalAlignment", m_caption.horizontal);
    THEME_SIGNED("captionTextVerticalAlignment", m_caption.vertical);
    THEME_SIGNED("valueTextHorizontalAlignment", m_value.horizontal);
    THEME_SIGNED("valueTextVerticalAlignment", m_value.vertical);
}
