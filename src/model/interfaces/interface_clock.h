/*
 * A clock control that holds its own settings as plain values, so copying it needs no code beyond
 * the implicit copy constructor. A visitor reaches the clock method through accept, and the kind
 * number leads InterfaceControl to the clock's skin item type.
 */
#pragma once

// InterfaceClock: the interface clock, one kind of InterfaceControl.

#include "archive/object_base.h"
#include "model/interfaces/caption_alignment.h"
#include "model/interfaces/interface_control.h"
#include "model/interfaces/interface_object_visitor.h"

#include <cstdint>
#include <memory>

class InterfaceTheme;

class InterfaceClock : public InterfaceControl
{
public:
    ARCHIVE_TYPE_CODE(143)

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    // Makes the same copy as duplicate; only the pointer type differs. The caller owns the new
    // object.
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<InterfaceClock>(*this); }
    std::unique_ptr<InterfaceControl> duplicate() const override { return std::make_unique<InterfaceClock>(*this); }
    // InterfaceControl::skinItemTypeOfKind turns 6 into SkinItemType::Clock, so both places must
    // change together.
    int kind() const override { return 6; }
    void accept(InterfaceObjectVisitor& visitor) const override { visitor.visitClock(*this); }
    void applyTheme(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme) override;

    std::uint32_t getIntSetting() const { return m_intSetting; }
    void setIntSetting(std::uint32_t value) { m_intSetting = value; }
    std::uint32_t getCaptionFontSize() const { return m_captionFontSize; }
    void setCaptionFontSize(std::uint32_t size) { m_captionFontSize = size; }
    std::uint32_t getSpacing() const { return m_spacing; }
    void setSpacing(std::uint32_t spacing) { m_spacing = spacing; }
    std::int32_t getCaptionTextHorizontalAlignment() const { return m_caption.horizontal; }
    void setCaptionTextHorizontalAlignment(std::int32_t alignment) { m_caption.horizontal = alignment; }
    std::int32_t getCaptionTextVerticalAlignment() const { return m_caption.vertical; }
    void setCaptionTextVerticalAlignment(std::int32_t alignment) { m_caption.vertical = alignment; }

private:
    std::uint32_t m_intSetting = 0;
    std::uint32_t m_captionFontSize = 11;
    std::uint32_t m_spacing = 6;
    // Hides the m_caption that InterfaceControl::loadCommon reads; inside this class the name
    // means the alignment.
    CaptionAlignment m_caption;
};
