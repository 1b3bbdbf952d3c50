/*
 * Stores a button's settings, streams them and applies theme values to its look. The action type
 * decides which parameters count: load and save stream just those, and the parameter getters and
 * setters work only while the type uses them. The type must therefore be set before its
 * parameters. Target and level share one slot, so a change of type has to give that slot a fresh
 * value.
 */
#include "model/interfaces/interface_button.h"

#include "archive/stream.h"
#include "model/interfaces/control_fields.h"
#include "model/interfaces/skin_item_type.h"

#include <algorithm>

namespace {

// The highest level a level action sets.
constexpr int MaxActionLevel = 100;

// Load and save branch on this too, so adding a kind here changes the stored layout for that kind.
bool kindUsesOptionAndValue(int kind)
{
    return kind == 1 || kind == 2 || kind == 3 || kind == 7;
}

} // namespace

void InterfaceButton::load(Archive::InStream& in)
{
    loadCommon(in);
    quint8 actionType = 0;
    in >> m_linkedObjectId >> m_byteSetting >> m_firstWordSetting >> m_secondWordSetting >> actionType;
    m_actionType = actionType;
    // Kind 3 must be tested first: it also uses option and value, and the general branch would
    // leave its target unread and shift every later field.
    if (m_actionType == 3) {
        quint8 option = 0;
        in >> m_actionTargetOrLevel >> option >> m_actionValue;
        m_actionOption = option;
    } else if (kindUsesOptionAndValue(m_actionType)) {
        quint8 option = 0;
        in >> option >> m_actionValue;
        m_actionOption = option;
    } else if (m_actionType == 6) {
        quint8 level = 0;
        in >> level;
        // The type is already 6 here, which the setter requires. A stored 130 becomes 100.
        setActionLevel(std::min<quint8>(level, MaxActionLevel));
    }
    in >> m_pressedValueByte >> m_fontSize;
    ControlFields::readWordWrap(in, m_wordWrap);
    ControlFields::readAlignment(in, m_caption);
}

void InterfaceButton::save(Archive::OutStream& out) const
{
    saveCommon(out);
    // The casts fix each field's stored width; widths and order must match what load reads.
    out << quint32(m_linkedObjectId) << quint8(m_byteSetting) << quint32(m_firstWordSetting)
        << quint32(m_secondWordSetting) << quint8(m_actionType);
    if (m_actionType == 3)
        out << quint32(m_actionTargetOrLevel) << quint8(m_actionOption) << quint32(m_actionValue);
    else if (kindUsesOptionAndValue(m_actionType))
        out << quint8(m_actionOption) << quint32(m_actionValue);
    else if (m_actionType == 6)
        out << quint8(m_actionTargetOrLevel & 0xFF);
    out << quint8(m_pressedValueByte) << quint32(m_fontSize) << m_wordWrap;
    ControlFields::writeAlignment(out, m_caption);
}

std::unique_ptr<InterfaceControl> InterfaceButton::duplicate() const
{
    auto copy = std::make_unique<InterfaceButton>(*this);
    // Unlike clone, a duplicate starts without the pressed value byte.
    copy->m_pressedValueByte = NoValueByte;
    return copy;
}

std::uint8_t InterfaceButton::valueByte(ControlState state) const
{
    return state == ControlState::Pressed ? m_pressedValueByte : NoValueByte;
}

void InterfaceButton::setValueByte(ControlState state, std::uint8_t byte)
{
    if (state == ControlState::Pressed)
        m_pressedValueByte = byte;
}

void InterfaceButton::setActionType(int kind)
{
    const int previous = m_actionType;
    m_actionType = kind;
    if (kind == 0 || kind > 7)
        return;
    // Coming from kind 6, the slot still holds a level, which must not pass for a target id.
    if (kind == 3 && previous != 3)
        m_actionTargetOrLevel = 0xFFFFFFFFu;
    // Switching from 0 to 1 gives option 2 and value 200; switching from 2 to 1 keeps both as they
    // were.
    if ((kind == 1 || kind == 3) && !kindUsesOptionAndValue(previous)) {
        m_actionOption = 2;
        m_actionValue = 200;
    }
    if ((kind == 2 || kind == 7) && !kindUsesOptionAndValue(previous)) {
        m_actionOption = 1;
        m_actionValue = 200;
    }
    // Works because the new type is stored above; the setter ignores the level otherwise.
    if (kind == 6 && previous != 6)
        setActionLevel(MaxActionLevel);
}

bool InterfaceButton::usesOptionAndValue() const
{
    return ::kindUsesOptionAndValue(m_actionType);
}

std::uint32_t InterfaceButton::getActionTargetId() const
{
    return m_actionType == 3 ? m_actionTargetOrLevel : 0xFFFFFFFFu;
}

void InterfaceButton::setActionTargetId(std::uint32_t id)
{
    if (m_actionType == 3)
        m_actionTargetOrLevel = id;
}

int InterfaceButton::getActionOption() const
{
    return usesOptionAndValue() ? m_actionOption : 0;
}

void InterfaceButton::setActionOption(int option)
{
    if (usesOptionAndValue())
        m_actionOption = option;
}

std::uint32_t InterfaceButton::getActionValue() const
{
    return usesOptionAndValue() ? m_actionValue : 0xFFFFFFFFu;
}

void InterfaceButton::setActionValue(std::uint32_t value)
{
    if (usesOptionAndValue())
        m_actionValue = value;
}

int InterfaceButton::getActionLevel() const
{
    return m_actionType == 6 ? static_cast<int>(m_actionTargetOrLevel & 0xFF) : -1;
}

void InterfaceButton::setActionLevel(std::uint8_t level)
{
    // Replaces the low byte and keeps the upper 24 bits: 0xFFFFFFFF with level 100 becomes
    // 0xFFFFFF64, and the getter masks out 100 again.
    if (m_actionType == 6)
        m_actionTargetOrLevel = (m_actionTargetOrLevel & 0xFFFFFF00u) | level;
}

void InterfaceButton::applyTheme(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme)
{
    const int type = SkinItemType::Button;
    THEME_UNSIGNED("fontSize", m_fontSize);
    THEME_SIGNED("captionTextHorizontalAlignment", m_caption.horizontal);
    THEME_SIGNED("captionTextVerticalAlignment", m_caption.vertical);
    THEME_BOOL("wordWrap", m_wordWrap);
}
