/*
 * Models touch-interface controls as one class hierarchy. InterfaceControl holds the id, geometry
 * and texts common to every kind, and each concrete kind adds its own settings with starting
 * values, so a default-constructed control is already filled in. A derived load or save handles
 * the common fields through loadCommon or saveCommon before its own, because those fields lead the
 * stream. Outside code reaches the concrete class through accept and a visitor, restyles a control
 * through applyTheme, and finds matching skins through kind and skinItemType.
 */
#pragma once

// The controls placed on the pages of a touch interface (buttons, sliders,
// colour pickers, keypads, labels and clocks), the interface shared by every
// object a theme applies to, and the visitor over the touch-interface classes.

#include "archive/object_base.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>

// Names alone are enough here, since the visitor and applyTheme only take references and pointers
// to these classes. The visitor has to be complete before the controls, whose inline accept bodies
// call it, while the control classes are defined further down.
class InterfaceConfiguration;
class InterfacePage;
class InterfacePageSwitcher;
class InterfaceTheme;
class InterfaceButton;
class InterfaceSlider;
class InterfaceColourPicker;
class InterfaceKeypad;
class InterfaceLabel;
class InterfaceClock;

// Walks the touch-interface classes: every accept calls the operation of the
// object's own class.
class InterfaceObjectVisitor
{
public:
    // The operations below are all pure, so adding one for a new class makes every concrete
    // visitor implement it before it can be instantiated.
    virtual ~InterfaceObjectVisitor() = default;
    // The one operation with a second argument. accept passes no such number, so whoever calls
    // this has to supply the context itself.
    virtual void visitConfiguration(const InterfaceConfiguration& configuration, int context) = 0;
    virtual void visitPage(const InterfacePage& page) = 0;
    virtual void visitButton(const InterfaceButton& button) = 0;
    virtual void visitSlider(const InterfaceSlider& slider) = 0;
    virtual void visitColourPicker(const InterfaceColourPicker& picker) = 0;
    virtual void visitKeypad(const InterfaceKeypad& keypad) = 0;
    virtual void visitLabel(const InterfaceLabel& label) = 0;
    virtual void visitClock(const InterfaceClock& clock) = 0;
    virtual void visitPageSwitcher(const InterfacePageSwitcher& switcher) = 0;
};

// An object that takes its default look from a theme. Applying a theme sets
// a field to the new theme's value only while the field still holds the old
// theme's value, so the user's own changes survive a change of theme.
class ThemedInterfaceObject
{
public:
    // Virtual because a control also derives from Archive::ObjectBase, and deleting one through a
    // pointer to this second base must still run the whole destructor chain.
    virtual ~ThemedInterfaceObject() = default;
    // Const, and the visitor receives const references, so a visit reads an object but does not
    // edit it.
    virtual void accept(InterfaceObjectVisitor& visitor) const = 0;
    // The old theme is a pointer and the new one a reference, so only the old one may be absent.
    // By the rule above, a font size of 16 that equals the old theme's 16 becomes the new theme's
    // 20, while a size of 18 set by the user stays 18. Not pure, so a class without themed fields
    // need not override it.
    virtual void applyTheme(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme);
};

// The states of a control that carry value bytes.
enum class ControlState : int { Pressed = 1, Increment = 2, Decrement = 3 };
// "pressed", "increment", "decrement"; empty for other values.
QString controlStateWord(ControlState state);

// The base of the controls, object array 26. Stream form of every kind: uint32
// associated id, QRect geometry, strings name, caption and skin name, then
// the fields of the kind.
class InterfaceControl : public Archive::ObjectBase, public ThemedInterfaceObject
{
public:
    // The kinds below take the codes 138 to 143 in the order of kind(), so code minus 137 gives
    // the kind: the slider is 139 and its kind is 2. None of them redeclares _getArrayId, so all
    // six share this object array.
    ARCHIVE_TYPE_CODE(137)
    static constexpr Archive::ArrayId _getArrayId() { return 26; }

    // The "none" mark lives inside the byte itself, which leaves 0 to 254 for real values.
    static constexpr std::uint8_t NoValueByte = 255;
    // The same numbers as Qt::AlignHCenter (0x0004) and Qt::AlignVCenter (0x0080). They occupy
    // different bits, so the two can be joined with a bitwise or: 4 | 128 is 132, which is
    // Qt::AlignCenter.
    static constexpr int DefaultHorizontalAlignment = 4; // horizontally centred
    static constexpr int DefaultVerticalAlignment = 128; // vertically centred

    // A clone whose value bytes are reset to none.
    virtual std::unique_ptr<InterfaceControl> duplicate() const = 0;
    // 1 button, 2 slider, 3 colour picker, 4 keypad, 5 label, 6 clock.
    virtual int kind() const = 0;
    // "control" and the object id.
    virtual QString defaultName() const;
    // Only the button and the slider override this pair; the other four kinds keep the behaviour
    // of the base. A kind that gains a value byte needs both overrides, and its duplicate must
    // then reset the byte.
    virtual std::uint8_t valueByte(ControlState state) const;
    virtual void setValueByte(ControlState state, std::uint8_t byte);

    // The item type of the skins that dress a control kind: 1, 2, 3, 4, 6, 7
    // for the kinds 1 to 6, 0 for any other value.
    static int skinItemTypeOfKind(int kind);
    // Goes through the virtual kind(), so it works on a base reference. The kind number itself
    // cannot stand in for the item type, because the two part after 4: a label is kind 5 but type
    // 6, and a clock is kind 6 but type 7.
    int skinItemType() const { return skinItemTypeOfKind(kind()); }

    std::uint32_t getAssociatedId() const { return m_associatedId; }
    void setAssociatedId(std::uint32_t id) { m_associatedId = id; }
    const QRect& getGeometry() const { return m_geometry; }
    // Stored as given, with no normalising or clipping to a page.
    void setGeometry(const QRect& geometry) { m_geometry = geometry; }
    const QString& getName() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    const QString& getCaption() const { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }
    const QString& getSkinName() const { return m_skinName; }
    void setSkinName(const QString& name) { m_skinName = name; }

protected:
    // Meant to be called first in a derived load, with saveCommon first in the matching save. Both
    // must treat the five common fields in the same order, or every field after them is read from
    // the wrong position.
    void loadCommon(Archive::InStream& in);
    void saveCommon(Archive::OutStream& out) const;

private:
    // Starts as the largest uint32, not 0, so a control that was never given an id differs from
    // one associated with id 0.
    std::uint32_t m_associatedId = 0xFFFFFFFFu;
    QRect m_geometry;
    QString m_name;
    QString m_caption;
    QString m_skinName;
};

// The text alignments most kinds carry (stored from archive version 79).
struct CaptionAlignment
{
    // Horizontal and vertical are kept apart so that each can be themed and edited alone. The
    // slider holds two of these pairs, one for its caption and one for its value text.
    std::int32_t horizontal = InterfaceControl::DefaultHorizontalAlignment;
    std::int32_t vertical = InterfaceControl::DefaultVerticalAlignment;
};

// A button joins a caption style, one value byte for the pressed state and an action with
// parameters. The action type decides which parameters exist, so set the type first and the
// parameters after it; a parameter set too early is dropped.
class InterfaceButton : public InterfaceControl
{
public:
    ARCHIVE_TYPE_CODE(138)

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    // Copies every field, value bytes included, which is where it differs from duplicate. Use
    // clone for an exact copy.
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<InterfaceButton>(*this); }
    // Defined out of line, unlike in the kinds without value bytes, because a plain copy would
    // carry the pressed byte along.
    std::unique_ptr<InterfaceControl> duplicate() const override;
    int kind() const override { return 1; }
    // Answers by state in a form common to all controls; the button has storage for Pressed only.
    std::uint8_t valueByte(ControlState state) const override;
    void setValueByte(ControlState state, std::uint8_t byte) override;
    // Has to be repeated in each class: the type of *this here is what ties the call to
    // visitButton.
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
    // Going from kind 1 to 3 keeps the option and value, which both kinds use, but gives the
    // target its starting value. Going from 3 to 6 must reset the shared slot, since the old
    // target id would otherwise be read as a level.
    void setActionType(int kind);
    // Each answers its parameter while the current kind uses it (target: 3;
    // option and value: 1, 2, 3, 7; level: 6) and otherwise -1 (option: 0);
    // each setter stores only while the current kind uses the parameter.
    std::uint32_t getActionTargetId() const;
    // Has an effect under kind 3 only. Under kind 6 the same slot holds the level, so an
    // unconditional store would overwrite it.
    void setActionTargetId(std::uint32_t id);
    // The fallback of 0 looks the same as a stored option of 0; check the action type to tell them
    // apart.
    int getActionOption() const;
    void setActionOption(int option);
    // The return type is unsigned, so the -1 for "not used" arrives as 4294967295 here and in
    // getActionTargetId. Compare with that value, not with a negative number.
    std::uint32_t getActionValue() const;
    void setActionValue(std::uint32_t value);
    // Returns an int so that -1 stays distinct from all the levels a byte can hold, 0 to 255.
    int getActionLevel() const;
    void setActionLevel(std::uint8_t level);

    // Direct access to the byte behind the Pressed state; NoValueByte means that none is set.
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
    // One test for the kinds 1, 2, 3 and 7, which use the option and the value together.
    bool usesOptionAndValue() const;

    std::uint32_t m_linkedObjectId = 0xFFFFFFFFu;
    std::uint8_t m_byteSetting = 0;
    std::uint32_t m_firstWordSetting = 500;
    std::uint32_t m_secondWordSetting = 200;
    // Type 0 uses no parameter, so a new button answers -1 for target, value and level and 0 for
    // the option, whatever the fields below hold.
    std::int32_t m_actionType = 0;
    // The target of kind 3 and the level of kind 6 (in the low byte) share one slot.
    std::uint32_t m_actionTargetOrLevel = 0xFFFFFFFFu;
    std::int32_t m_actionOption = 0;
    std::uint32_t m_actionValue = 0;
    std::uint8_t m_pressedValueByte = NoValueByte;
    std::uint32_t m_fontSize = 16;
    bool m_wordWrap = false;
    // Hides the private caption text of the same name in InterfaceControl. Inside this class
    // m_caption is the alignment pair; the text is reached through getCaption. The same holds for
    // the other kinds.
    CaptionAlignment m_caption;
};

// A slider pairs a numeric range with a format and a suffix for showing the value, and has two
// value bytes, one for stepping up and one for stepping down. Choose the format before a range or
// suffix of your own, because setValueFormat can replace both.
class InterfaceSlider : public InterfaceControl
{
public:
    ARCHIVE_TYPE_CODE(139)

    // Value formats: a custom range, 0 to 255 without suffix, percent.
    enum ValueFormat : int { CustomRange = 0, Range255 = 1, Percent = 2 };

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<InterfaceSlider>(*this); }
    // Out of line because both the increment and the decrement byte have to be reset in the copy.
    std::unique_ptr<InterfaceControl> duplicate() const override;
    int kind() const override { return 2; }
    std::uint8_t valueByte(ControlState state) const override;
    void setValueByte(ControlState state, std::uint8_t byte) override;
    void accept(InterfaceObjectVisitor& visitor) const override { visitor.visitSlider(*this); }
    void applyTheme(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme) override;

    bool getFlagSetting() const { return m_flagSetting; }
    void setFlagSetting(bool flag) { m_flagSetting = flag; }
    int getValueFormat() const { return m_valueFormat; }
    // Percent and 0-255 also set the range and the suffix they stand for.
    void setValueFormat(int format);
    const QString& getValueSuffix() const { return m_valueSuffix; }
    void setValueSuffix(const QString& suffix) { m_valueSuffix = suffix; }
    std::int32_t getMinimum() const { return m_minimum; }
    // Stores the bound without comparing it with the maximum, and leaves the format and suffix as
    // they are.
    void setMinimum(std::int32_t value) { m_minimum = value; }
    std::int32_t getMaximum() const { return m_maximum; }
    void setMaximum(std::int32_t value) { m_maximum = value; }
    std::int32_t getIntSetting() const { return m_intSetting; }
    void setIntSetting(std::int32_t value) { m_intSetting = value; }
    std::uint8_t getExtraByte() const { return m_extraByte; }
    void setExtraByte(std::uint8_t value) { m_extraByte = value; }
    std::uint8_t getIncrementValueByte() const { return m_incrementValueByte; }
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
    // The format, suffix, minimum and maximum start out as one consistent set: Percent with "%"
    // and 0 to 100. Nothing calls setValueFormat on construction, so a new default format means
    // changing all four initialisers together.
    std::int32_t m_valueFormat = Percent;
    QString m_valueSuffix = QStringLiteral("%");
    std::int32_t m_minimum = 0;
    std::int32_t m_maximum = 100;
    std::int32_t m_intSetting = 0;
    std::uint8_t m_extraByte = 255;
    std::uint8_t m_incrementValueByte = NoValueByte;
    std::uint8_t m_decrementValueByte = NoValueByte;
    std::uint32_t m_captionFontSize = 11;
    std::uint32_t m_valueFontSize = 11;
    bool m_wordWrap = false;
    double m_handleSize = 0.2;
    std::uint32_t m_spacing = 6;
    CaptionAlignment m_caption;
    // Alignment of the value text, independent of the caption's pair above.
    CaptionAlignment m_value;
};

// A colour picker keeps its colour as text and has no value bytes.
class InterfaceColourPicker : public InterfaceControl
{
public:
    ARCHIVE_TYPE_CODE(140)

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<InterfaceColourPicker>(*this);
    }
    std::unique_ptr<InterfaceControl> duplicate() const override
    {
        // With no value byte to reset, a full copy already meets the promise of duplicate. It
        // differs from clone only in the return type, which spares the caller a cast.
        return std::make_unique<InterfaceColourPicker>(*this);
    }
    int kind() const override { return 3; }
    void accept(InterfaceObjectVisitor& visitor) const override { visitor.visitColourPicker(*this); }
    void applyTheme(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme) override;

    const QString& getTextSetting() const { return m_textSetting; }
    void setTextSetting(const QString& text) { m_textSetting = text; }
    const QString& getColour() const { return m_colour; }
    // Takes any string and does not check that it is a colour.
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
    // White in the #rrggbb form.
    QString m_colour = QStringLiteral("#ffffff");
    std::uint32_t m_captionFontSize = 11;
    bool m_wordWrap = false;
    std::uint32_t m_spacing = 6;
    CaptionAlignment m_caption;
};

// A keypad has separate text styles for its display and its buttons, next to the common caption
// alignment.
class InterfaceKeypad : public InterfaceControl
{
public:
    ARCHIVE_TYPE_CODE(141)

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<InterfaceKeypad>(*this); }
    std::unique_ptr<InterfaceControl> duplicate() const override { return std::make_unique<InterfaceKeypad>(*this); }
    int kind() const override { return 4; }
    void accept(InterfaceObjectVisitor& visitor) const override { visitor.visitKeypad(*this); }
    void applyTheme(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme) override;

    std::int32_t getIntSetting() const { return m_intSetting; }
    void setIntSetting(std::int32_t value) { m_intSetting = value; }
    bool getFlagSetting() const { return m_flagSetting; }
    void setFlagSetting(bool flag) { m_flagSetting = flag; }
    std::int32_t getDisplayTextStyle() const { return m_displayTextStyle; }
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
    CaptionAlignment m_caption;
};

// A label adds only text styling; the text it shows comes from the caption in the base.
class InterfaceLabel : public InterfaceControl
{
public:
    ARCHIVE_TYPE_CODE(142)

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<InterfaceLabel>(*this); }
    std::unique_ptr<InterfaceControl> duplicate() const override { return std::make_unique<InterfaceLabel>(*this); }
    int kind() const override { return 5; }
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
    // The button also starts at 16, while the captions of the slider, colour picker and clock
    // start at 11.
    std::uint32_t m_fontSize = 16;
    bool m_wordWrap = false;
    CaptionAlignment m_caption;
};

// A clock has a font size and spacing for its caption but no word wrap setting, unlike the colour
// picker.
class InterfaceClock : public InterfaceControl
{
public:
    ARCHIVE_TYPE_CODE(143)

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<InterfaceClock>(*this); }
    std::unique_ptr<InterfaceControl> duplicate() const override { return std::make_unique<InterfaceClock>(*this); }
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
    // Unsigned here, whereas the slider and keypad settings of the same name are signed.
    std::uint32_t m_intSetting = 0;
    std::uint32_t m_captionFontSize = 11;
    std::uint32_t m_spacing = 6;
    CaptionAlignment m_caption;
};
