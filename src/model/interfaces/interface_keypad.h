/*
 * Adds keypad settings to the common control fields, and plugs the kind into cloning, visiting and
 * theming through overrides of the base classes.
 */
#pragma once

// InterfaceKeypad: the interface keypad, one kind of InterfaceControl.

#include "archive/object_base.h"
#include "model/interfaces/caption_alignment.h"
#include "model/interfaces/interface_control.h"
#include "model/interfaces/interface_object_visitor.h"

#include <cstdint>
#include <memory>

// Only used by reference and pointer here, so the full theme class is not needed.
class InterfaceTheme;

class InterfaceKeypad : public InterfaceControl
{
public:
    ARCHIVE_TYPE_CODE(141)

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<InterfaceKeypad>(*this); }
    // A keypad has no value bytes, so a plain copy is already a valid duplicate.
    std::unique_ptr<InterfaceControl> duplicate() const override { return std::make_unique<InterfaceKeypad>(*this); }
    // Skins are looked up from this number; kind 4 maps to item type 4.
    int kind() const override { return 4; }
    void accept(InterfaceObjectVisitor& visitor) const override { visitor.visitKeypad(*this); }
    void applyTheme(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme) override;

    std::int32_t getIntSetting() const { return m_intSetting; }
    void setIntSetting(std::int32_t value) { m_intSetting = value; }
    bool getFlagSetting() const { return m_flagSetting; }
    void setFlagSetting(bool flag) { m_flagSetting = flag; }
    std::int32_t getDisplayTextStyle() const { return m_displayTextStyle; }
    // Takes an int32, but save writes a single byte, so only 0 to 255 survive storing; 256 would
    // come back as 0. The button text style has the same range.
    void setDisplayTextStyle(std::int32_t style) { m_displayTextStyle = style; }
    std::int32_t getButtonTextStyle() const { return m_buttonTextStyle; }
    void setButtonTextStyle(std::int32_t style) { m_buttonTextStyle = style; }
    std::int32_t getCaptionTextHorizontalAlignment() const { return m_caption.horizontal; }
    void setCaptionTextHorizontalAlignment(std::int32_t alignment) { m_caption.horizontal = alignment; }
    std::int32_t getCaptionTextVerticalAlignment() const { return m_caption.vertical; }
    void setCaptionTextVerticalAlignment(std::int32_t alignment) { m_caption.vertical = alignment; }

private:
    std::int32_t m_intSetting = 4;
    bool m_flagSetting = true;
    std::int32_t m_displayTextStyle = 0;
    std::int32_t m_buttonTextStyle = 0;
    // Not the caption text: this hides the base's private member of that name, and getCaption
    // still returns the text.
    CaptionAlignment m_caption;
};
