/*
 * Defines the built-in skin properties of six item types and the default behaviour that controls
 * share. Small helpers turn a key, a label and a default into a typed property, and each table's
 * constructor calls them to fill itself during static initialisation. The control methods below
 * supply fallbacks for subclasses and the common stream fields, which a subclass reads and writes
 * before its own. The mapping from control kind to skin item type links the controls to the item
 * types the tables are built for.
 */
#include "model/interfaces/interface_control.h"

#include "archive/stream.h"
#include "model/interfaces/double_skin_property.h"
#include "model/interfaces/int_skin_property.h"
#include "model/interfaces/interface_object_visitor.h"
#include "model/interfaces/interface_theme.h"
#include "model/interfaces/plain_skin_property.h"
#include "model/interfaces/skin_item_type.h"
#include "model/interfaces/skin_properties.h"
#include "model/interfaces/themed_interface_object.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>

namespace {

// ---- the built-in skin-property tables ----
//
// Built here during static initialisation, before any translator is
// installed: the labels keep their English texts.

QString tr(const char* text)
{
    // translate is static and needs no application object. Translations of these labels are looked
    // up in the QObject context.
    return QCoreApplication::translate("QObject", text);
}

void addColour(SkinProperties& table, const char* key, const char* label, const char* value)
{
    // The colour is passed on as text, so names such as steelblue and forms such as #343434 both
    // go through unparsed.
    table.add(std::make_unique<ColourSkinProperty>(QString::fromLatin1(key), tr(label), QString::fromLatin1(value)));
}

void addPosition(SkinProperties& table, const char* key, const char* label, double value)
{
    // The bounds 0.0 and 1.0 suit both gradient positions and opacities, which is why opacities
    // use this helper too. The empty string is the place where addPixels passes its unit.
    table.add(std::make_unique<DoubleSkinProperty>(QString::fromLatin1(key), tr(label), value, QString(), 0.0, 1.0, 0.1));
}

void addPixels(SkinProperties& table, const char* key, const char* label, int value)
{
    // Pixel values are bounded by 0 and 99, so a default in the tables has to lie in that range.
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
    // Without a url the value is an invalid QVariant, which differs from one holding an empty
    // string: it marks that no default image exists.
    table.add(std::make_unique<ImageSkinProperty>(QString::fromLatin1(key), tr(label),
                                                  url ? QVariant(QString::fromLatin1(url)) : QVariant()));
}

// The font (bold, italic, family) and text colour of the part a prefix names.
void addText(SkinProperties& table, const char* prefix, const char* labelPrefix, const char* colour)
{
    // The byte arrays make the joins below possible, since two plain char pointers cannot be
    // added. Each joined temporary lives until its call ends, and the helpers make QStrings from
    // it before that.
    const QByteArray p(prefix);
    const QByteArray l(labelPrefix);
    // The prefix caption gives the keys captionFontBold, captionFontItalic, captionFontFamily and
    // captionTextColour. The label prefix is separate because it is shown text: Caption gives
    // "Caption bold text".
    addFlag(table, (p + "FontBold").constData(), (l + " bold text").constData(), false);
    addFlag(table, (p + "FontItalic").constData(), (l + " italic text").constData(), false);
    addFontFamily(table, (p + "FontFamily").constData(), (l + " font family").constData());
    addColour(table, (p + "TextColour").constData(), (l + " text colour").constData(), colour);
}

// Defaults for a button. Besides the normal look it holds an opacity animation and a second set of
// values for the pressed state.
struct ButtonTable : SkinProperties
{
    ButtonTable() : SkinProperties(SkinItemType::Button)
    {
        addColour(*this, "gradientTopColour", "Gradient top colour", "lightsteelblue");
        addPosition(*this, "gradientTopPosition", "Gradient top position", 0.0);
        addColour(*this, "gradientBottomColour", "Gradient bottom colour", "steelblue");
        // Top position 0.0 and bottom position 1.0 spread the gradient over the full height.
        addPosition(*this, "gradientBottomPosition", "Gradient bottom position", 1.0);
        addColour(*this, "borderColour", "Border colour", "steelblue");
        addPixels(*this, "borderWidth", "Border width", 1);
        addPixels(*this, "radius", "Corner radius", 5);
        // The text keys have no prefix here, so addText, which puts a capital letter after its
        // prefix, cannot make them.
        addFlag(*this, "fontBold", "Bold text", false);
        addFlag(*this, "fontItalic", "Italic text", false);
        addFontFamily(*this, "fontFamily", "Font family");
        addColour(*this, "textColour", "Text colour", "white");
        addImage(*this, "backgroundImage", "Background image");
        addPosition(*this, "opacity", "Opacity", 1.0);
        // The start and stop values are separate from the plain opacity above. With the animation
        // flag off by default, they are only prepared values.
        addPosition(*this, "opacityStart", "Opacity start value", 1.0);
        addPosition(*this, "opacityStop", "Opacity stop value", 0.5);
        addFlag(*this, "opacityAnimated", "Opacity animated", false);
        // Added directly because addPixels would fix the unit to px and the upper bound to 99, far
        // below the default of 1000 msecs, which is one second.
        add(std::make_unique<IntSkinProperty>(QStringLiteral("opacityAnimationPeriod"), tr("Opacity animation period"),
                                              1000, tr("msecs"), 0, std::numeric_limits<std::int32_t>::max()));
        // The pressed gradient swaps the two normal colours: lightsteelblue over steelblue becomes
        // steelblue over lightsteelblue. Keys with the _pressed suffix exist only for colours and
        // the image; positions, widths, radius and fonts have a single value.
        addColour(*this, "gradientTopColour_pressed", "Gradient top colour (pressed)", "steelblue");
        addColour(*this, "gradientBottomColour_pressed", "Gradient bottom colour (pressed)", "lightsteelblue");
        addColour(*this, "borderColour_pressed", "Border colour (pressed)", "white");
        addColour(*this, "textColour_pressed", "Text colour (pressed)", "black");
        addImage(*this, "backgroundImage_pressed", "Background image (pressed)");
    }
};

// Defaults for a slider, grouped by key prefix into track, handle, caption, value and text parts.
// Only handle colours have pressed variants.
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
        // The track's radius has the bare key radius, unlike the other track entries, so a search
        // for keys beginning with track misses it.
        addPixels(*this, "radius", "Track radius", 12);
        addPixels(*this, "handleRadius", "Handle radius", 12);
        // Each of these two calls adds four entries, so caption and value can have different fonts
        // and colours, while the background and shadow entries below are shared keys for the text.
        addText(*this, "caption", "Caption", "white");
        addText(*this, "value", "Value", "white");
        addColour(*this, "textBackgroundColour", "Text background colour", "black");
        // Opacity 0.0 makes the black text background fully transparent by default; the colour and
        // radius matter once it is raised.
        addPosition(*this, "textBackgroundOpacity", "Text background opacity", 0.0);
        addPixels(*this, "textBackgroundRadius", "Text background radius", 3);
        addFlag(*this, "textShadow", "Text shadow", false);
        addColour(*this, "textShadowColour", "Text shadow colour", "black");
        // Pressing swaps lightgray and gray, the two normal handle colours.
        addColour(*this, "handleGradientTopColour_pressed", "Handle gradient top colour (pressed)", "gray");
        addColour(*this, "handleGradientBottomColour_pressed", "Handle gradient bottom colour (pressed)", "lightgray");
        addColour(*this, "handleBorderColour_pressed", "Handle border colour (pressed)", "white");
    }
};

// Defaults for a colour picker, which cover only its caption and the text shadow: six entries,
// four of them from addText.
struct ColourPickerTable : SkinProperties
{
    ColourPickerTable() : SkinProperties(SkinItemType::ColourPicker)
    {
        addText(*this, "caption", "Caption", "white");
        addFlag(*this, "textShadow", "Text shadow", false);
        addColour(*this, "textShadowColour", "Text shadow colour", "black");
    }
};

// Defaults for a keypad, in three groups: the background, the display and the buttons. Display and
// buttons have parallel keys, so an entry added to one group may need its counterpart in the
// other.
struct KeypadTable : SkinProperties
{
    KeypadTable() : SkinProperties(SkinItemType::Keypad)
    {
        addPixels(*this, "backgroundRadius", "Background radius", 12);
        addColour(*this, "backgroundColour", "Background colour", "#000000");
        // The background is fully transparent by default, while display and buttons start at 0.75.
        addPosition(*this, "backgroundOpacity", "Background opacity", 0.0);
        addPixels(*this, "displayRadius", "Display radius", 8);
        addPixels(*this, "displayBorderWidth", "Display border width", 1);
        addColour(*this, "displayBorderColour", "Display border colour", "#000000");
        // The display runs from grey to white and the buttons below from white to grey, so the two
        // start with opposite gradients.
        addColour(*this, "displayGradientTopColour", "Display gradient top colour", "#808080");
        addPosition(*this, "displayGradientTopPosition", "Display gradient top position", 0.0);
        addColour(*this, "displayGradientBottomColour", "Display gradient bottom colour", "#FFFFFF");
        addPosition(*this, "displayGradientBottomPosition", "Display gradient bottom position", 1.0);
        addPosition(*this, "displayOpacity", "Display opacity", 0.75);
        // The text keys are spelled as addText would make them from the prefix display, but are
        // added one by one so that the style colour stands next to the text colour.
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
        // Only the button gradient changes when pressed, by swapping #FFFFFF and #808080. The
        // display has no pressed keys.
        addColour(*this, "buttonGradientTopColour_pressed", "Button gradient top colour (pressed)", "#808080");
        addColour(*this, "buttonGradientBottomColour_pressed", "Button gradient bottom colour (pressed)", "#FFFFFF");
    }
};

// Defaults for a label. It shares many keys with the button table, but the defaults differ, for
// example a border width of 0 instead of 1, and there are no pressed keys.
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
        // Both gradient colours are black, but this opacity of 0.0 leaves the background fully
        // transparent until a skin raises it.
        addPosition(*this, "backgroundOpacity", "Background Opacity", 0.0);
    }
};

// Defaults for a clock: a background with border, caption text and three images for the face and
// the hands.
struct ClockTable : SkinProperties
{
    ClockTable() : SkinProperties(SkinItemType::Clock)
    {
        // Both gradient ends are white, so the default background is one even colour whatever the
        // two positions are.
        addColour(*this, "gradientTopColour", "Gradient top colour", "white");
        addPosition(*this, "gradientTopPosition", "Gradient top position", 0.0);
        addColour(*this, "gradientBottomColour", "Gradient bottom colour", "white");
        addPosition(*this, "gradientBottomPosition", "Gradient bottom position", 1.0);
        addColour(*this, "borderColour", "Border colour", "black");
        addPixels(*this, "borderWidth", "Border width", 1);
        addText(*this, "caption", "Caption", "white");
        addFlag(*this, "textShadow", "Text shadow", false);
        addColour(*this, "textShadowColour", "Text shadow colour", "black");
        // Unlike the button's images, these have defaults. The qrc scheme names files in the Qt
        // resources, so these three paths must exist there.
        addImage(*this, "faceImage", "Face image", "qrc:/default_clock_face.svg");
        addImage(*this, "hourHandImage", "Hour hand image", "qrc:/default_clock_hour_hand.svg");
        addImage(*this, "minuteHandImage", "Minute hand image", "qrc:/default_clock_minute_hand.svg");
    }
};

// Defining these objects runs the constructors above, in this order within the file. They are
// const, so entries are added only during construction.
const ButtonTable buttonTable;
const SliderTable sliderTable;
const ColourPickerTable colourPickerTable;
const KeypadTable keypadTable;
const LabelTable labelTable;
const ClockTable clockTable;

} // namespace

// Gives the word for a control state. The pressed word is spelled like the suffix of the _pressed
// keys in the tables above, so a new spelling must be checked against them.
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
    // Reached for a state without a case above; the null string means that the state has no word.
    return QString();
}

// The default does nothing, so a class that does not override it keeps its values when the theme
// changes.
void ThemedInterfaceObject::applyTheme(const InterfaceTheme&, const InterfaceTheme*)
{
}

// ---- InterfaceControl ----

QString InterfaceControl::defaultName() const
{
    // Built from the object id at each call, so id 7 gives control7 and a new id gives a new name.
    // Nothing is stored.
    return QStringLiteral("control%1").arg(getObjectId());
}

// Fallback for controls without value bytes: the answer is NoValueByte whatever the state.
std::uint8_t InterfaceControl::valueByte(ControlState) const
{
    return NoValueByte;
}

// Counterpart of valueByte: the byte is dropped, so reading it back still gives NoValueByte. A
// subclass that stores bytes has to override both.
void InterfaceControl::setValueByte(ControlState, std::uint8_t)
{
}

// Turns a control's kind number into the item type under which a theme's skins are looked up. A
// new kind needs a case here, or it gets 0.
int InterfaceControl::skinItemTypeOfKind(int kind)
{
    switch (kind) {
    case 1:
    case 2:
    case 3:
    case 4:
        // Kinds 1 to 4 are returned as they are, which relies on their skin item types having the
        // same numbers. The colour picker's kind 3 takes this path.
        return kind;
    case 5:
        // From kind 5 on the number is replaced by a named constant, so kinds and item types need
        // not agree here.
        return SkinItemType::Label;
    case 6:
        return SkinItemType::Clock;
    default:
        // Stands for no item type, for a kind outside 1 to 6.
        return 0;
    }
}

// Reads the fields shared by controls. A subclass calls it before reading its own fields, because
// they follow these in the stream.
void InterfaceControl::loadCommon(Archive::InStream& in)
{
    in >> m_associatedId >> m_geometry >> m_name >> m_caption >> m_skinName;
}

void InterfaceControl::saveCommon(Archive::OutStream& out) const
{
    // The order must stay that of loadCommon, as the stream carries no field names. The cast fixes
    // the id at 32 bits.
    out << quint32(m_associatedId) << m_geometry << m_name << m_caption << m_skinName;
}
