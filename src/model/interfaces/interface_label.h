/*
 * Holds a label's font size, word wrap flag and caption alignment behind plain getters and setters
 * that check nothing. Copying, visiting and the kind number are answered inline, while streaming
 * and theming are overrides defined in the source file.
 */
#pragma once

// InterfaceLabel: the interface label, one kind of InterfaceControl.

#include "archive/object_base.h"
#include "model/interfaces/caption_alignment.h"
#include "model/interfaces/interface_control.h"
#include "model/interfaces/interface_object_visitor.h"

#include <cstdint>
#include <memory>

class InterfaceTheme;

class InterfaceLabel : public InterfaceControl
{
public:
    ARCHIVE_TYPE_CODE(142)

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<InterfaceLabel>(*this); }
    // Makes the same copy as clone but returns it as an InterfaceControl, so code that works with
    // controls needs no cast.
    std::unique_ptr<InterfaceControl> duplicate() const override { return std::make_unique<InterfaceLabel>(*this); }
    int kind() const override { return 5; }
    // The virtual call finds the object's class, and visitLabel then receives it already typed as
    // a label.
    void accept(InterfaceObjectVisitor& visitor) const override { visitor.visitLabel(*this); }
    void applyTheme(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme) override;

    std::uint32_t getFontSize() const { return m_fontSize; }
    void setFontSize(std::uint32_t size) { m_fontSize = size; }
    bool getWordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap) { m_wordWrap = wrap; }
    std::int32_t getCaptionTextHorizontalAlignment() const { return m_caption.horizontal; }
    void setCaptionTextHorizontalAlignment(std::int32_t alignment) { m_caption.horizontal = alignment; }
    std::int32_t getCaptionTextVerticalAlignment() const { return m_caption.vertical; }
    void setCaptionTextVerticalAlignment(std::int32_t alignment) { m_caption.vertical = alignment; }

private:
    std::uint32_t m_fontSize = 16;
    bool m_wordWrap = false;
    CaptionAlignment m_caption;
};
