/*
 * Holds a slider's settings as plain fields behind getters and setters, and plugs the slider into
 * the control interface for streaming, copying, theming and visiting. Most setters store one field
 * and touch nothing else; setValueFormat is the exception, since a fixed format brings its own
 * range and suffix. The two value bytes can be reached both by name and by control state, and both
 * ways work on the same fields.
 */
#pragma once

// InterfaceSlider: the interface slider, one kind of InterfaceControl.

#include "archive/object_base.h"
#include "model/interfaces/caption_alignment.h"
#include "model/interfaces/interface_control.h"
#include "model/interfaces/interface_object_visitor.h"

#include <QString>

#include <cstdint>
#include <memory>

class InterfaceTheme;

class InterfaceSlider : public InterfaceControl
{
public:
    ARCHIVE_TYPE_CODE(139)

    // Value formats: a custom range, 0 to 255 without suffix, percent.
    enum ValueFormat : int { CustomRange = 0, Range255 = 1, Percent = 2 };

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    // An exact copy, value bytes included; duplicate is the variant that resets them.
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<InterfaceSlider>(*this); }
    std::unique_ptr<InterfaceControl> duplicate() const override;
    int kind() const override { return 2; }
    std::uint8_t valueByte(ControlState state) const override;
    void setValueByte(ControlState state, std::uint8_t byte) override;
    // Calls the slider's own visit method, so a visitor gets the concrete type without a cast.
    void accept(InterfaceObjectVisitor& visitor) const override { visitor.visitSlider(*this); }
    void applyTheme(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme) override;

    bool getFlagSetting() const { return m_flagSetting; }
    void setFlagSetting(bool flag) { m_flagSetting = flag; }
    // Returns an int because load keeps whatever byte was stored, which need not be one of the
    // ValueFormat numbers.
    int getValueFormat() const { return m_valueFormat; }
    // Percent and 0-255 also set the range and the suffix they stand for.
    void setValueFormat(int format);
    const QString& getValueSuffix() const { return m_valueSuffix; }
    // Leaves the format as it is. A later setValueFormat(Percent) or setValueFormat(Range255)
    // overwrites the suffix, so set a suffix of your own after choosing the format.
    void setValueSuffix(const QString& suffix) { m_valueSuffix = suffix; }
    std::int32_t getMinimum() const { return m_minimum; }
    // Neither range setter looks at the other bound, so the two can be set in either order.
    void setMinimum(std::int32_t value) { m_minimum = value; }
    std::int32_t getMaximum() const { return m_maximum; }
    void setMaximum(std::int32_t value) { m_maximum = value; }
    std::int32_t getIntSetting() const { return m_intSetting; }
    void setIntSetting(std::int32_t value) { m_intSetting = value; }
    std::uint8_t getExtraByte() const { return m_extraByte; }
    void setExtraByte(std::uint8_t value) { m_extraByte = value; }
    std::uint8_t getIncrementValueByte() const { return m_incrementValueByte; }
    // Same field that setValueByte writes for ControlState::Increment.
    void setIncrementValueByte(std::uint8_t byte) { m_incrementValueByte = byte; }
    std::uint8_t getDecrementValueByte() const { return m_decrementValueByte; }
    void setDecrementValueByte(std::uint8_t byte) { m_decrementValueByte = byte; }
    std::uint32_t getCaptionFontSize() const { return m_captionFontSize; }
    void setCaptionFontSize(std::uint32_t size) { m_captionFontSize = size; }
    std::uint32_t getValueFontSize() const { return m_valueFontSize; }
    void setValueFontSize(std::uint32_t size) { m_valueFontSize = size; }
    bool getWordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap) { m_wordWrap = wrap; }
    double getHandleSize() const { return m_handleSize; }
    void setHandleSize(double size) { m_handleSize = size; }
    std::uint32_t getSpacing() const { return m_spacing; }
    void setSpacing(std::uint32_t spacing) { m_spacing = spacing; }
    std::int32_t getCaptionTextHorizontalAlignment() const { return m_caption.horizontal; }
    void setCaptionTextHorizontalAlignment(std::int32_t alignment) { m_caption.horizontal = alignment; }
    std::int32_t getCaptionTextVerticalAlignment() const { return m_caption.vertical; }
    void setCaptionTextVerticalAlignment(std::int32_t alignment) { m_caption.vertical = alignment; }
    std::int32_t getValueTextHorizontalAlignment() const { return m_value.horizontal; }
    void setValueTextHorizontalAlignment(std::int32_t alignment) { m_value.horizontal = alignment; }
    std::int32_t getValueTextVerticalAlignment() const { return m_value.vertical; }
    void setValueTextVerticalAlignment(std::int32_t alignment) { m_value.vertical = alignment; }

private:
    bool m_flagSetting = false;
    // This default and the suffix, minimum and maximum below equal what setValueFormat(Percent)
    // sets; change them together, or a new slider would disagree with its own format.
    std::int32_t m_valueFormat = Percent;
    QString m_valueSuffix = QStringLiteral("%");
    std::int32_t m_minimum = 0;
    std::int32_t m_maximum = 100;
    std::int32_t m_intSetting = 0;
    // Only sliders that were never loaded start at 255; load puts 0 here when the archive has no
    // such byte.
    std::uint8_t m_extraByte = 255;
    // Both value bytes start as NoValueByte, the same state duplicate returns a copy to.
    std::uint8_t m_incrementValueByte = NoValueByte;
    std::uint8_t m_decrementValueByte = NoValueByte;
    std::uint32_t m_captionFontSize = 11;
    std::uint32_t m_valueFontSize = 11;
    bool m_wordWrap = false;
    double m_handleSize = 0.2;
    std::uint32_t m_spacing = 6;
    // Streamed last, the caption's alignment before the value's.
    CaptionAlignment m_caption;
    CaptionAlignment m_value;
};
