#pragma once

// InterfaceButton: the interface button, one kind of InterfaceControl.

#include "archive/object_base.h"
#include "model/interfaces/caption_alignment.h"
#include "model/interfaces/interface_control.h"
#include "model/interfaces/interface_object_visitor.h"

#include <cstdint>
#include <memory>

class InterfaceTheme;

class InterfaceButton : public InterfaceControl
{
public:
    ARCHIVE_TYPE_CODE(138)

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<InterfaceButton>(*this); }
    std::unique_ptr<InterfaceControl> duplicate() const override;
    int kind() const override { return 1; }
    std::uint8_t valueByte(ControlState state) const override;
    void setValueByte(ControlState state, std::uint8_t byte) override;
    void accept(InterfaceObjectVisitor& visitor) const override { visitor.visitButton(*this); }
    void applyTheme(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme) override;

    std::uint32_t getLinkedObjectId() const { return m_linkedObjectId; }
    void setLinkedObjectId(std::uint32_t id) { m_linkedObjectId = id; }
    std::uint8_t getByteSetting() const { return m_byteSetting; }
    void setByteSetting(std::uint8_t value) { m_byteSetting = value; }
    std::uint32_t getFirstWordSetting() const { return m_firstWordSetting; }
    void setFirstWordSetting(std::uint32_t value) { m_firstWordSetting = value; }
    std::uint32_t getSecondWordSetting() const { return m_secondWordSetting; }
    void setSecondWordSetting(std::uint32_t value) { m_secondWordSetting = value; }

    // Action kinds 0 to 7. Choosing a kind gives the parameters it uses their
    // starting values unless the previous kind used them too.
    int getActionType() const { return m_actionType; }
    void setActionType(int kind);
    // Each answers its parameter while the current kind uses it (target: 3;
    // option and value: 1, 2, 3, 7; level: 6) and otherwise -1 (option: 0);
    // each setter stores only while the current kind uses the parameter.
    std::uint32_t getActionTargetId() const;
    void setActionTargetId(std::uint32_t id);
    int getActionOption() const;
    void setActionOption(int option);
    std::uint32_t getActionValue() const;
    void setActionValue(std::uint32_t value);
    int getActionLevel() const;
    void setActionLevel(std::uint8_t level);

    std::uint8_t getPressedValueByte() const { return m_pressedValueByte; }
    void setPressedValueByte(std::uint8_t byte) { m_pressedValueByte = byte; }
    std::uint32_t getFontSize() const { return m_fontSize; }
    void setFontSize(std::uint32_t size) { m_fontSize = size; }
    bool getWordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap) { m_wordWrap = wrap; }
    std::int32_t getCaptionTextHorizontalAlignment() const { return m_caption.horizontal; }
    void setCaptionTextHorizontalAlignment(std::int32_t alignment) { m_caption.horizontal = alignment; }
    std::int32_t getCaptionTextVerticalAlignment() const { return m_caption.vertical; }
    void setCaptionTextVerticalAlignment(std::int32_t alignment) { m_caption.vertical = alignment; }

private:
    bool usesOptionAndValue() const;

    std::uint32_t m_linkedObjectId = 0xFFFFFFFFu;
    std::uint8_t m_byteSetting = 0;
    std::uint32_t m_firstWordSetting = 500;
    std::uint32_t m_secondWordSetting = 200;
    std::int32_t m_actionType = 0;
    // The target of kind 3 and the level of kind 6 (in the low byte) share one slot.
    std::uint32_t m_actionTargetOrLevel = 0xFFFFFFFFu;
    std::int32_t m_actionOption = 0;
    std::uint32_t m_actionValue = 0;
    std::uint8_t m_pressedValueByte = NoValueByte;
    std::uint32_t m_fontSize = 16;
    bool m_wordWrap = false;
    CaptionAlignment m_caption;
};
