#include "model/interfaces/interface_control.h"

#include "archive/stream.h"
#include "model/interfaces/caption_alignment.h"
#include "model/interfaces/interface_button.h"
#include "model/interfaces/interface_clock.h"
#include "model/interfaces/interface_colour_picker.h"
#include "model/interfaces/interface_keypad.h"
#include "model/interfaces/interface_label.h"
#include "model/interfaces/interface_object_visitor.h"
#include "model/interfaces/interface_slider.h"
#include "model/interfaces/interface_theme.h"
#include "model/interfaces/skin_item_type.h"
#include "model/interfaces/int_skin_property.h"
#include "model/interfaces/double_skin_property.h"
#include "model/interfaces/plain_skin_property.h"
#include "model/interfaces/skin_properties.h"
#include "model/interfaces/themed_interface_object.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>

namespace {

// Archive versions of the older stored forms.
constexpr quint16 FirstBoolWordWrap = 51;
constexpr quint16 FirstExtraByte = 53;
constexpr quint16 FirstPickerColour = 53;
constexpr quint16 FirstAlignments = 79;
constexpr quint16 LastSuffixlessPercent = 82;

constexpr int MaxActionLevel = 100;

// ---- the built-in skin-property tables ----
//
// Built here during static initialisation, before any translator is
// installed: the labels keep their English texts.

QString tr(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

void addColour(SkinProperties& table, const char* key, const char* label, const char* value)
{
    table.add(std::make_unique<ColourSkinProperty>(QString::fromLatin1(key), tr(label), QString::fromLatin1(value)));
}

void addPosition(SkinProperties& table, const char* key, const char* label, double value)
{
    table.add(std::make_unique<DoubleSkinProperty>(QString::fromLatin1(key), tr(label), value, QString(), 0.0, 1.0, 0.1));
}

void addPixels(SkinProperties& table, const char* key, const char* label, int value)
{
    table.add(std::make_unique<IntSkinProperty>(QString::fromLatin1(key), tr(label), value, tr("px"), 0, 99));
}

void addFlag(SkinProperties& table, const char* key, const char* label, bool value)
{
    table.add(std::make_unique<BoolSkinProperty>(QString::fromLatin1(key), tr(label), value));
}

void addFontFamily(SkinProperties& table, const char* key, const char* label)
{
    table.add(std::make_unique<StringSkinProperty>(QString::fromLatin1(key), tr(label), QStringLiteral("DejaVu Sans")));
}

void addImage(SkinProperties& table, const char* key, const char* label, const char* url = nullptr)
{
    table.add(std::make_unique<ImageSkinProperty>(QString::fromLatin1(key), tr(label),
                                                  url ? QVariant(QString::fromLatin1(url)) : QVariant()));
}

// The font (bold, italic, family) and text colour of the part a prefix names.
void addText(SkinProperties& table, const char* prefix, const char* labelPrefix, const char* colour)
{
    const QByteArray p(prefix);
    const QByteArray l(labelPrefix);
    addFlag(table, (p + "FontBold").constData(), (l + " bold text").constData(), false);
    addFlag(table, (p + "FontItalic").constData(), (l + " italic text").constData(), false);
    addFontFamily(table, (p + "FontFamily").constData(), (l + " font family").constData());
    addColour(table, (p + "TextColour").constData(), (l + " text colour").constData(), colour);
}

struct ButtonTable : SkinProperties
{
    ButtonTable() : SkinProperties(SkinItemType::Button)
    {
        addColour(*this, "gradientTopColour", "Gradient top colour", "lightsteelblue");
        addPosition(*this, "gradientTopPosition", "Gradient top position", 0.0);
        addColour(*this, "gradientBottomColour", "Gradient bottom colour", "steelblue");
        addPosition(*this, "gradientBottomPosition", "Gradient bottom position", 1.0);
        addColour(*this, "borderColour", "Border colour", "steelblue");
        addPixels(*this, "borderWidth", "Border width", 1);
        addPixels(*this, "radius", "Corner radius", 5);
        addFlag(*this, "fontBold", "Bold text", false);
        addFlag(*this, "fontItalic", "Italic text", false);
        addFontFamily(*this, "fontFamily", "Font family");
        addColour(*this, "textColour", "Text colour", "white");
        addImage(*this, "backgroundImage", "Background image");
        addPosition(*this, "opacity", "Opacity", 1.0);
        addPosition(*this, "opacityStart", "Opacity start value", 1.0);
        addPosition(*this, "opacityStop", "Opacity stop value", 0.5);
        addFlag(*this, "opacityAnimated", "Opacity animated", false);
        add(std::make_unique<IntSkinProperty>(QStringLiteral("opacityAnimationPeriod"), tr("Opacity animation period"),
                                              1000, tr("msecs"), 0, std::numeric_limits<std::int32_t>::max()));
        addColour(*this, "gradientTopColour_pressed", "Gradient top colour (pressed)", "steelblue");
        addColour(*this, "gradientBottomColour_pressed", "Gradient bottom colour (pressed)", "lightsteelblue");
        addColour(*this, "borderColour_pressed", "Border colour (pressed)", "white");
        addColour(*this, "textColour_pressed", "Text colour (pressed)", "black");
        addImage(*this, "backgroundImage_pressed", "Background image (pressed)");
    }
};

struct SliderTable : SkinProperties
{
    SliderTable() : SkinProperties(SkinItemType::Slider)
    {
        addColour(*this, "trackGradientTopColour", "Track gradient top colour", "#343434");
        addColour(*this, "trackGradientBottomColour", "Track gradient bottom colour", "black");
        addPosition(*this, "trackOpacity", "Track opacity", 0.5);
        addColour(*this, "trackBorderColour", "Track border colour", "transparent");
        addPixels(*this, "trackBorderWidth", "Track border width", 2);
        addColour(*this, "handleGradientTopColour", "Handle gradient top colour", "lightgray");
        addPosition(*this, "handleGradientTopPosition", "Handle gradient top position", 0.0);
        addColour(*this, "handleGradientBottomColour", "Handle gradient bottom colour", "gray");
        addPosition(*this, "handleGradientBottomPosition", "Handle gradient bottom position", 1.0);
        addPosition(*this, "handleOpacity", "Handle opacity", 0.75);
        addColour(*this, "handleBorderColour", "Handle border colour", "black");
        addPixels(*this, "handleBorderWidth", "Handle border width", 0);
        addPixels(*this, "radius", "Track radius", 12);
        addPixels(*this, "handleRadius", "Handle radius", 12);
        addText(*this, "caption", "Caption", "white");
        addText(*this, "value", "Value", "white");
        addColour(*this, "textBackgroundColour", "Text background colour", "black");
        addPosition(*this, "textBackgroundOpacity", "Text background opacity", 0.0);
        addPixels(*this, "textBackgroundRadius", "Text background radius", 3);
        addFlag(*this, "textShadow", "Text shadow", false);
        addColour(*this, "textShadowColour", "Text shadow colour", "black");
        addColour(*this, "handleGradientTopColour_pressed", "Handle gradient top colour (pressed)", "gray");
        addColour(*this, "handleGradientBottomColour_pressed", "Handle gradient bottom colour (pressed)", "lightgray");
        addColour(*this, "handleBorderColour_pressed", "Handle border colour (pressed)", "white");
    }
};

struct ColourPickerTable : SkinProperties
{
    ColourPickerTable() : SkinProperties(SkinItemType::ColourPicker)
    {
        addText(*this, "caption", "Caption", "white");
        addFlag(*this, "textShadow", "Text shadow", false);
        addColour(*this, "textShadowColour", "Text shadow colour", "black");
    }
};

struct KeypadTable : SkinProperties
{
    KeypadTable() : SkinProperties(SkinItemType::Keypad)
    {
        addPixels(*this, "backgroundRadius", "Background radius", 12);
        addColour(*this, "backgroundColour", "Background colour", "#000000");
        addPosition(*this, "backgroundOpacity", "Background opacity", 0.0);
        addPixels(*this, "displayRadius", "Display radius", 8);
        addPixels(*this, "displayBorderWidth", "Display border width", 1);
        addColour(*this, "displayBorderColour", "Display border colour", "#000000");
        addColour(*this, "displayGradientTopColour", "Display gradient top colour", "#808080");
        addPosition(*this, "displayGradientTopPosition", "Display gradient top position", 0.0);
        addColour(*this, "displayGradientBottomColour", "Display gradient bottom colour", "#FFFFFF");
        addPosition(*this, "displayGradientBottomPosition", "Display gradient bottom position", 1.0);
        addPosition(*this, "displayOpacity", "Display opacity", 0.75);
        addColour(*this, "displayTextColour", "Display text colour", "#000000");
        addColour(*this, "displayTextStyleColour", "Display text style colour", "#404040");
        addFlag(*this, "displayFontBold", "Display bold text", false);
        addFlag(*this, "displayFontItalic", "Display italic text", false);
        addFontFamily(*this, "displayFontFamily", "Display font family");
        addPixels(*this, "buttonRadius", "Button radius", 8);
        addPixels(*this, "buttonBorderWidth", "Button border width", 1);
        addColour(*this, "buttonBorderColour", "Button border colour", "#000000");
        addColour(*this, "buttonGradientTopColour", "Button gradient top colour", "#FFFFFF");
        addPosition(*this, "buttonGradientTopPosition", "Button gradient top position", 0.0);
        addColour(*this, "buttonGradientBottomColour", "Button gradient bottom colour", "#808080");
        addPosition(*this, "buttonGradientBottomPosition", "Button gradient bottom position", 1.0);
        addPosition(*this, "buttonOpacity", "Button opacity", 0.75);
        addColour(*this, "buttonTextColour", "Button text colour", "#000000");
        addColour(*this, "buttonTextStyleColour", "Button text style colour", "#404040");
        addFlag(*this, "buttonFontBold", "Button bold text", false);
        addFlag(*this, "buttonFontItalic", "Button italic text", false);
        addFontFamily(*this, "buttonFontFamily", "Button font family");
        addColour(*this, "buttonGradientTopColour_pressed", "Button gradient top colour (pressed)", "#808080");
        addColour(*this, "buttonGradientBottomColour_pressed", "Button gradient bottom colour (pressed)", "#FFFFFF");
    }
};

struct LabelTable : SkinProperties
{
    LabelTable() : SkinProperties(SkinItemType::Label)
    {
        addColour(*this, "gradientTopColour", "Gradient top colour", "#000000");
        addPosition(*this, "gradientTopPosition", "Gradient top position", 0.0);
        addColour(*this, "gradientBottomColour", "Gradient bottom colour", "#000000");
        addPosition(*this, "gradientBottomPosition", "Gradient bottom position", 1.0);
        addColour(*this, "borderColour", "Border colour", "#000000");
        addPixels(*this, "borderWidth", "Border width", 0);
        addPixels(*this, "radius", "Corner radius", 5);
        addFlag(*this, "fontBold", "Bold text", false);
        addFlag(*this, "fontItalic", "Italic text", false);
        addFontFamily(*this, "fontFamily", "Font family");
        addColour(*this, "textColour", "Text colour", "white");
        addFlag(*this, "textShadow", "Text shadow", false);
        addColour(*this, "textShadowColour", "Text shadow colour", "black");
        addPosition(*this, "backgroundOpacity", "Background Opacity", 0.0);
    }
};

struct ClockTable : SkinProperties
{
    ClockTable() : SkinProperties(SkinItemType::Clock)
    {
        addColour(*this, "gradientTopColour", "Gradient top colour", "white");
        addPosition(*this, "gradientTopPosition", "Gradient top position", 0.0);
        addColour(*this, "gradientBottomColour", "Gradient bottom colour", "white");
        addPosition(*this, "gradientBottomPosition", "Gradient bottom position", 1.0);
        addColour(*this, "borderColour", "Border colour", "black");
        addPixels(*this, "borderWidth", "Border width", 1);
        addText(*this, "caption", "Caption", "white");
        addFlag(*this, "textShadow", "Text shadow", false);
        addColour(*this, "textShadowColour", "Text shadow colour", "black");
        addImage(*this, "faceImage", "Face image", "qrc:/default_clock_face.svg");
        addImage(*this, "hourHandImage", "Hour hand image", "qrc:/default_clock_hour_hand.svg");
        addImage(*this, "minuteHandImage", "Minute hand image", "qrc:/default_clock_minute_hand.svg");
    }
};

const ButtonTable buttonTable;
const SliderTable sliderTable;
const ColourPickerTable colourPickerTable;
const KeypadTable keypadTable;
const LabelTable labelTable;
const ClockTable clockTable;

// ---- theme values ----

// Takes the new theme's value of the key unless the field no longer holds
// the old theme's value (the user changed it) or the new theme has none.
template <class Store>
void takeThemeValue(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme, int itemType, const char* key,
                    const QVariant& current, Store&& store)
{
    const QString name = QString::fromLatin1(key);
    const QVariant& value = newTheme.value(itemType, name);
    if (!value.isValid())
        return;
    if (oldTheme) {
        const QVariant& old = oldTheme->value(itemType, name);
        if (!old.isValid() || old != current)
            return;
    }
    store(value);
}

#define THEME_UNSIGNED(key, field)                                                                           \
    takeThemeValue(newTheme, oldTheme, type, key, QVariant(field), [&](const QVariant& v) { field = v.toUInt(); })
#define THEME_SIGNED(key, field)                                                                             \
    takeThemeValue(newTheme, oldTheme, type, key, QVariant(field), [&](const QVariant& v) { field = v.toInt(); })
#define THEME_BOOL(key, field)                                                                               \
    takeThemeValue(newTheme, oldTheme, type, key, QVariant(field), [&](const QVariant& v) { field = v.toBool(); })
#define THEME_DOUBLE(key, field)                                                                             \
    takeThemeValue(newTheme, oldTheme, type, key, QVariant(field), [&](const QVariant& v) { field = v.toDouble(); })

// Before archive version 51 the flag was a byte: 1 wraps, 0 and 2 do not,
// anything else leaves the field as it was.
void readWordWrap(Archive::InStream& in, bool& wordWrap)
{
    if (in.version >= FirstBoolWordWrap) {
        in >> wordWrap;
        return;
    }
    quint8 stored = 0;
    in >> stored;
    if (stored == 1)
        wordWrap = true;
    else if (stored == 0 || stored == 2)
        wordWrap = false;
}

void readAlignment(Archive::InStream& in, CaptionAlignment& alignment)
{
    if (in.version >= FirstAlignments)
        in >> alignment.horizontal >> alignment.vertical;
}

void writeAlignment(Archive::OutStream& out, const CaptionAlignment& alignment)
{
    out << qint32(alignment.horizontal) << qint32(alignment.vertical);
}

bool kindUsesOptionAndValue(int kind)
{
    return kind == 1 || kind == 2 || kind == 3 || kind == 7;
}

} // namespace

QString controlStateWord(ControlState state)
{
    switch (state) {
    case ControlState::Pressed:
        return QStringLiteral("pressed");
    case ControlState::Increment:
        return QStringLiteral("increment");
    case ControlState::Decrement:
        return QStringLiteral("decrement");
    }
    return QString();
}

void ThemedInterfaceObject::applyTheme(const InterfaceTheme&, const InterfaceTheme*)
{
}

// ---- InterfaceControl ----

QString InterfaceControl::defaultName() const
{
    return QStringLiteral("control%1").arg(getObjectId());
}

std::uint8_t InterfaceControl::valueByte(ControlState) const
{
    return NoValueByte;
}

void InterfaceControl::setValueByte(ControlState, std::uint8_t)
{
}

int InterfaceControl::skinItemTypeOfKind(int kind)
{
    switch (kind) {
    case 1:
    case 2:
    case 3:
    case 4:
        return kind;
    case 5:
        return SkinItemType::Label;
    case 6:
        return SkinItemType::Clock;
    default:
        return 0;
    }
}

void InterfaceControl::loadCommon(Archive::InStream& in)
{
    in >> m_associatedId >> m_geometry >> m_name >> m_caption >> m_skinName;
}

void InterfaceControl::saveCommon(Archive::OutStream& out) const
{
    out << quint32(m_associatedId) << m_geometry << m_name << m_caption << m_skinName;
}

// ---- InterfaceButton ----

void InterfaceButton::load(Archive::InStream& in)
{
    loadCommon(in);
    quint8 actionType = 0;
    in >> m_linkedObjectId >> m_byteSetting >> m_firstWordSetting >> m_secondWordSetting >> actionType;
    m_actionType = actionType;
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
        setActionLevel(std::min<quint8>(level, MaxActionLevel));
    }
    in >> m_pressedValueByte >> m_fontSize;
    readWordWrap(in, m_wordWrap);
    readAlignment(in, m_caption);
}

void InterfaceButton::save(Archive::OutStream& out) const
{
    saveCommon(out);
    out << quint32(m_linkedObjectId) << quint8(m_byteSetting) << quint32(m_firstWordSetting)
        << quint32(m_secondWordSetting) << quint8(m_actionType);
    if (m_actionType == 3)
        out << quint32(m_actionTargetOrLevel) << quint8(m_actionOption) << quint32(m_actionValue);
    else if (kindUsesOptionAndValue(m_actionType))
        out << quint8(m_actionOption) << quint32(m_actionValue);
    else if (m_actionType == 6)
        out << quint8(m_actionTargetOrLevel & 0xFF);
    out << quint8(m_pressedValueByte) << quint32(m_fontSize) << m_wordWrap;
    writeAlignment(out, m_caption);
}

std::unique_ptr<InterfaceControl> InterfaceButton::duplicate() const
{
    auto copy = std::make_unique<InterfaceButton>(*this);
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
    if (kind == 3 && previous != 3)
        m_actionTargetOrLevel = 0xFFFFFFFFu;
    if ((kind == 1 || kind == 3) && !kindUsesOptionAndValue(previous)) {
        m_actionOption = 2;
        m_actionValue = 200;
    }
    if ((kind == 2 || kind == 7) && !kindUsesOptionAndValue(previous)) {
        m_actionOption = 1;
        m_actionValue = 200;
    }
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

// ---- InterfaceSlider ----

void InterfaceSlider::load(Archive::InStream& in)
{
    loadCommon(in);
    quint8 format = 0;
    in >> m_flagSetting >> format >> m_valueSuffix;
    m_valueFormat = format;
    if (in.version <= LastSuffixlessPercent && m_valueFormat == Percent)
        m_valueSuffix = QStringLiteral("%");
    in >> m_minimum >> m_maximum >> m_intSetting;
    m_extraByte = 0;
    if (in.version >= FirstExtraByte)
        in >> m_extraByte;
    // Sliders stored with a custom range that is one of the fixed formats get that format.
    if (m_valueFormat == CustomRange && m_minimum == 0) {
        if (m_maximum == 100 && m_valueSuffix == QStringLiteral("%"))
            m_valueFormat = Percent;
        else if (m_maximum == 255 && m_valueSuffix.isEmpty())
            m_valueFormat = Range255;
    }
    in >> m_incrementValueByte >> m_decrementValueByte >> m_captionFontSize >> m_valueFontSize;
    readWordWrap(in, m_wordWrap);
    in >> m_handleSize >> m_spacing;
    readAlignment(in, m_caption);
    readAlignment(in, m_value);
}

void InterfaceSlider::save(Archive::OutStream& out) const
{
    saveCommon(out);
    out << m_flagSetting << quint8(m_valueFormat) << m_valueSuffix << qint32(m_minimum) << qint32(m_maximum)
        << qint32(m_intSetting) << quint8(m_extraByte) << quint8(m_incrementValueByte) << quint8(m_decrementValueByte)
        << quint32(m_captionFontSize) << quint32(m_valueFontSize) << m_wordWrap << m_handleSize << quint32(m_spacing);
    writeAlignment(out, m_caption);
    writeAlignment(out, m_value);
}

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

void InterfaceSlider::setValueByte(ControlState state, std::uint8_t byte)
{
    if (state == ControlState::Increment)
        m_incrementValueByte = byte;
    else if (state == ControlState::Decrement)
        m_decrementValueByte = byte;
}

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

// ---- InterfaceColourPicker ----

void InterfaceColourPicker::load(Archive::InStream& in)
{
    loadCommon(in);
    in >> m_textSetting;
    if (in.version >= FirstPickerColour)
        in >> m_colour;
    in >> m_captionFontSize >> m_wordWrap >> m_spacing;
    readAlignment(in, m_caption);
}

void InterfaceColourPicker::save(Archive::OutStream& out) const
{
    saveCommon(out);
    out << m_textSetting << m_colour << quint32(m_captionFontSize) << m_wordWrap << quint32(m_spacing);
    writeAlignment(out, m_caption);
}

void InterfaceColourPicker::applyTheme(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme)
{
    const int type = SkinItemType::ColourPicker;
    THEME_UNSIGNED("captionFontSize", m_captionFontSize);
    THEME_SIGNED("captionTextHorizontalAlignment", m_caption.horizontal);
    THEME_SIGNED("captionTextVerticalAlignment", m_caption.vertical);
    THEME_BOOL("wordWrap", m_wordWrap);
    THEME_UNSIGNED("spacing", m_spacing);
}

// ---- InterfaceKeypad ----

void InterfaceKeypad::load(Archive::InStream& in)
{
    loadCommon(in);
    quint8 displayStyle = 0;
    quint8 buttonStyle = 0;
    in >> m_intSetting >> m_flagSetting >> displayStyle >> buttonStyle;
    m_displayTextStyle = displayStyle;
    m_buttonTextStyle = buttonStyle;
    readAlignment(in, m_caption);
}

void InterfaceKeypad::save(Archive::OutStream& out) const
{
    saveCommon(out);
    out << qint32(m_intSetting) << m_flagSetting << quint8(m_displayTextStyle) << quint8(m_buttonTextStyle);
    writeAlignment(out, m_caption);
}

void InterfaceKeypad::applyTheme(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme)
{
    const int type = SkinItemType::Keypad;
    THEME_SIGNED("displayTextStyle", m_displayTextStyle);
    THEME_SIGNED("buttonTextStyle", m_buttonTextStyle);
    THEME_SIGNED("captionTextHorizontalAlignment", m_caption.horizontal);
    THEME_SIGNED("captionTextVerticalAlignment", m_caption.vertical);
}

// ---- InterfaceLabel ----

void InterfaceLabel::load(Archive::InStream& in)
{
    loadCommon(in);
    in >> m_fontSize >> m_wordWrap;
    readAlignment(in, m_caption);
}

void InterfaceLabel::save(Archive::OutStream& out) const
{
    saveCommon(out);
    out << quint32(m_fontSize) << m_wordWrap;
    writeAlignment(out, m_caption);
}

void InterfaceLabel::applyTheme(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme)
{
    const int type = SkinItemType::Label;
    THEME_UNSIGNED("fontSize", m_fontSize);
    THEME_SIGNED("captionTextHorizontalAlignment", m_caption.horizontal);
    THEME_SIGNED("captionTextVerticalAlignment", m_caption.vertical);
    THEME_BOOL("wordWrap", m_wordWrap);
}

// ---- InterfaceClock ----

void InterfaceClock::load(Archive::InStream& in)
{
    loadCommon(in);
    in >> m_intSetting >> m_captionFontSize >> m_spacing;
    readAlignment(in, m_caption);
}

void InterfaceClock::save(Archive::OutStream& out) const
{
    saveCommon(out);
    out << quint32(m_intSetting) << quint32(m_captionFontSize) << quint32(m_spacing);
    writeAlignment(out, m_caption);
}

void InterfaceClock::applyTheme(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme)
{
    const int type = SkinItemType::Clock;
    THEME_UNSIGNED("captionFontSize", m_captionFontSize);
    THEME_SIGNED("captionTextHorizontalAlignment", m_caption.horizontal);
    THEME_SIGNED("captionTextVerticalAlignment", m_caption.vertical);
    THEME_UNSIGNED("spacing", m_spacing);
}
