/*
 * A colour picker control that holds a text setting, a colour kept as text, and its caption
 * settings. Its members are values, so clone and duplicate rely on the implicit copy constructor.
 * A visitor reaches the colour picker method through accept.
 */
#pragma once

// InterfaceColourPicker: the interface colour picker, one kind of InterfaceControl.

#include "archive/object_base.h"
#include "model/interfaces/caption_alignment.h"
#include "model/interfaces/interface_control.h"
#include "model/interfaces/interface_object_visitor.h"

#include <QString>

#include <cstdint>
#include <memory>

class InterfaceTheme;

class InterfaceColourPicker : public InterfaceControl
{
public:
    ARCHIVE_TYPE_CODE(140)

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    // Differs from duplicate only in the pointer type returned; either way the caller owns an
    // independent copy.
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<InterfaceColourPicker>(*this);
    }
    std::unique_ptr<InterfaceControl> duplicate() const override
    {
        return std::make_unique<InterfaceColourPicker>(*this);
    }
    // InterfaceControl::skinItemTypeOfKind passes 3 through unchanged, so this number also serves
    // as the skin item type.
    int kind() const override { return 3; }
    void accept(InterfaceObjectVisitor& visitor) const override { visitor.visitColourPicker(*this); }
    void applyTheme(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme) override;

    const QString& getTextSetting() const { return m_textSetting; }
    void setTextSetting(const QString& text) { m_textSetting = text; }
    const QString& getColour() const { return m_colour; }
    // Stores the text as given, with no check that it names a colour.
    void setColour(const QString& colour) { m_colour = colour; }
    std::uint32_t getCaptionFontSize() const { return m_captionFontSize; }
    void setCaptionFontSize(std::uint32_t size) { m_captionFontSize = size; }
    bool getWordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap) { m_wordWrap = wrap; }
    std::uint32_t getSpacing() const { return m_spacing; }
    void setSpacing(std::uint32_t spacing) { m_spacing = spacing; }
    std::int32_t getCaptionTextHorizontalAlignment() const { return m_caption.horizontal; }
    void setCaptionTextHorizontalAlignment(std::int32_t alignment) { m_caption.horizontal = alignment; }
    std::int32_t getCaptionTextVerticalAlignment() const { return m_caption.vertical; }
    void setCaptionTextVerticalAlignment(std::int32_t alignment) { m_caption.vertical = alignment; }

private:
    QString m_textSetting;
    // This default also stands for the colour when a new picker loads an archive older than
    // version 53.
    QString m_colour = QStringLiteral("#ffffff");
    std::uint32_t m_captionFontSize = 11;
    bool m_wordWrap = false;
    std::uint32_t m_spacing = 6;
    // Hides the m_caption streamed by InterfaceControl::loadCommon and saveCommon, which is a
    // separate member.
    CaptionAlignment m_caption;
};
