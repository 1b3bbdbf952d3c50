/*
 * Checks interface controls from their creation by archive code to their behaviour under a changed
 * theme. Expected values are written out by hand and older streams are put together field by
 * field, so the saved layout is pinned as well as the getters. common() writes the fields that
 * lead a control's stream, sliderBytes() appends a slider's own, and TestBytes::loadFrom reads the
 * result at a stated archive version. The version given to the builder and to the loader must
 * agree, because it decides which fields are present. The tests share no objects and do not depend
 * on their order.
 */
#include "archive/type_registry.h"
#include "model/interfaces/interface_configuration.h"
#include "model/interfaces/interface_object_visitor.h"
#include "model/interfaces/interface_control.h"
#include "model/interfaces/interface_button.h"
#include "model/interfaces/interface_slider.h"
#include "model/interfaces/interface_colour_picker.h"
#include "model/interfaces/interface_keypad.h"
#include "model/interfaces/interface_label.h"
#include "model/interfaces/interface_clock.h"
#include "model/interfaces/interface_page.h"
#include "model/interfaces/interface_page_switcher.h"
#include "model/interfaces/interface_theme.h"
#include "model/interfaces/skin_item_type.h"

#include "stream_bytes.h"
#include "text_form.h"
#include "truncated_streams.h"

#include <gtest/gtest.h>

#include <functional>

using TestBytes::Bytes;

namespace InterfaceControlsTestFile {

// The common fields: associated id, a null rectangle, name, caption, skin name.
Bytes common()
{
    Bytes b;
    // The rectangle goes out as left, top, right and bottom. A null QRect has its right and bottom
    // edge at -1, hence 0, 0, -1, -1 and not four zeros.
    b.u32(0xFFFFFFFFu).i32(0).i32(0).i32(-1).i32(-1).str("").str("").str("");
    return b;
}

// A slider stream at a version, with format, suffix, minimum and maximum given.
QByteArray sliderBytes(quint16 version, std::uint8_t format, const QString& suffix, std::int32_t minimum,
                       std::int32_t maximum)
{
    Bytes b = common();
    b.u8(0).u8(format).str(suffix).i32(minimum).i32(maximum).i32(0);
    // The extra byte is present from version 53 on. Written for version 52 it would shift the
    // fields behind it by one byte.
    if (version >= 53)
        b.u8(9);
    b.u8(255).u8(255).u32(11).u32(11);
    b.u8(0).f64(0.2).u32(6);
    // The alignments follow from version 79 on, as two pairs of horizontal and vertical.
    if (version >= 79)
        b.i32(4).i32(128).i32(4).i32(128);
    return b.data;
}

// Tells which visit method accept() reached. The methods overwrite seen, so it holds the latest
// visit and stays empty if there was none.
struct Recorder : InterfaceObjectVisitor
{
    void visitConfiguration(const InterfaceConfiguration&, int) override { seen = "configuration"; }
    void visitPage(const InterfacePage&) override { seen = "page"; }
    void visitButton(const InterfaceButton&) override { seen = "button"; }
    void visitSlider(const InterfaceSlider&) override { seen = "slider"; }
    void visitColourPicker(const InterfaceColourPicker&) override { seen = "picker"; }
    void visitKeypad(const InterfaceKeypad&) override { seen = "keypad"; }
    void visitLabel(const InterfaceLabel&) override { seen = "label"; }
    void visitClock(const InterfaceClock&) override { seen = "clock"; }
    void visitPageSwitcher(const InterfacePageSwitcher&) override { seen = "switcher"; }
    std::string seen;
};


TEST(InterfaceControl, KindsItemTypesAndVisits)
{
    // Kind and item type agree up to 4 and then part: a label is kind 5 but item type 6, a clock
    // kind 6 but item type 7. Code that mixes the two up still works for the first four controls.
    const struct
    {
        std::uint32_t code;
        int kind;
        int itemType;
        const char* visit;
    } kinds[] = {{138, 1, 1, "button"}, {139, 2, 2, "slider"}, {140, 3, 3, "picker"},
                 {141, 4, 4, "keypad"}, {142, 5, 6, "label"},  {143, 6, 7, "clock"}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.code);
        // Creation by code goes through the type registry, so this also shows that the code is
        // registered for a control class.
        auto control = Archive::createObjectAs<InterfaceControl>(k.code);
        EXPECT_EQ(control->kind(), k.kind);
        EXPECT_EQ(control->skinItemType(), k.itemType);
        // A new recorder in each round keeps the previous control's word from hiding a missing
        // visit.
        Recorder recorder;
        control->accept(recorder);
        EXPECT_EQ(recorder.seen, k.visit);
        // The default name is built from the object id, so the id has to be set before the name is
        // asked for.
        control->setObjectId(17);
        EXPECT_EQ(control->defaultName(), "control17");
        EXPECT_EQ(control->getGeometry(), QRect());
        EXPECT_EQ(control->getAssociatedId(), 0xFFFFFFFFu);
    }
    // 7 is one past the last kind. A kind without an item type gives 0.
    EXPECT_EQ(InterfaceControl::skinItemTypeOfKind(7), 0);

    // One recorder can serve three objects because its word is replaced at each visit. It keeps a
    // string and no reference, so the temporaries may die at the end of their statement.
    Recorder recorder;
    InterfacePage().accept(recorder);
    EXPECT_EQ(recorder.seen, "page");
    InterfacePageSwitcher().accept(recorder);
    EXPECT_EQ(recorder.seen, "switcher");
    InterfaceConfiguration().accept(recorder);
    EXPECT_EQ(recorder.seen, "configuration");
    EXPECT_EQ(controlStateWord(ControlState::Increment), "increment");
}

TEST(InterfaceControl, ValueBytesAndDuplicates)
{
    // A label has no byte for the pressed state: the write is dropped without an error and the
    // read gives 255.
    InterfaceLabel label;
    label.setValueByte(ControlState::Pressed, 4);
    EXPECT_EQ(label.valueByte(ControlState::Pressed), 255);

    InterfaceButton button;
    button.setObjectId(3);
    button.setValueByte(ControlState::Pressed, 7);
    // A button keeps a byte for Pressed but not for Increment, so the 8 is lost and 255 is read
    // back.
    button.setValueByte(ControlState::Increment, 8);
    EXPECT_EQ(button.valueByte(ControlState::Pressed), 7);
    EXPECT_EQ(button.valueByte(ControlState::Increment), 255);
    // duplicate() gives a control without object id or value byte, while clone() keeps the 7.
    // Swapping the two calls would let two controls answer to the same value byte.
    auto copy = button.duplicate();
    EXPECT_EQ(copy->valueByte(ControlState::Pressed), 255);
    EXPECT_EQ(copy->getObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(dynamic_cast<InterfaceButton&>(*button.clone()).getPressedValueByte(), 7);

    InterfaceSlider slider;
    slider.setIncrementValueByte(1);
    slider.setDecrementValueByte(2);
    slider.setExtraByte(6);
    // Both step bytes fall back to 255 in the duplicate, but the extra byte 6 is carried over. The
    // source must stay as it was, so its decrement byte is read again at the end.
    auto sliderCopy = slider.duplicate();
    EXPECT_EQ(sliderCopy->valueByte(ControlState::Increment), 255);
    EXPECT_EQ(sliderCopy->valueByte(ControlState::Decrement), 255);
    EXPECT_EQ(dynamic_cast<InterfaceSlider&>(*sliderCopy).getExtraByte(), 6);
    EXPECT_EQ(slider.valueByte(ControlState::Decrement), 2);
}

// The action kind decides which of target, option, value and level are in use. On a change of
// kind, a field that both kinds use keeps its value, a newly used one starts at its default, and
// an unused one reads as a fixed empty value.
TEST(InterfaceButton, ActionKinds)
{
    InterfaceButton button;
    EXPECT_EQ(button.getActionTargetId(), 0xFFFFFFFFu);
    EXPECT_EQ(button.getActionOption(), 0);
    EXPECT_EQ(button.getActionValue(), 0xFFFFFFFFu);
    button.setActionValue(9); // kind 0 uses no value
    // Kind 3 uses target, option and value. None was in use under kind 0, so they start at no
    // target, 2 and 200; the 9 written above has left no trace.
    button.setActionType(3);
    EXPECT_EQ(button.getActionTargetId(), 0xFFFFFFFFu);
    EXPECT_EQ(button.getActionOption(), 2);
    EXPECT_EQ(button.getActionValue(), 200u);
    button.setActionOption(4);
    button.setActionValue(50);
    button.setActionTargetId(12);
    EXPECT_EQ(button.getActionTargetId(), 12u);
    // Kind 2 shares option and value with kind 3, so 4 and 50 survive, but it has no target and
    // the 12 is gone.
    button.setActionType(2);
    EXPECT_EQ(button.getActionOption(), 4);
    EXPECT_EQ(button.getActionValue(), 50u);
    EXPECT_EQ(button.getActionTargetId(), 0xFFFFFFFFu);
    button.setActionType(6);
    EXPECT_EQ(button.getActionLevel(), 100);
    EXPECT_EQ(button.getActionOption(), 0);
    button.setActionLevel(40);
    // Setting the kind it already has must not reset the level: 40 stays and does not return to
    // 100.
    button.setActionType(6);
    EXPECT_EQ(button.getActionLevel(), 40);
    // Coming from kind 6, which has neither option nor value, kind 7 starts with its own defaults.
    // Its option starts at 1, where kind 3 starts at 2.
    button.setActionType(7);
    EXPECT_EQ(button.getActionOption(), 1);
    EXPECT_EQ(button.getActionValue(), 200u);
    EXPECT_EQ(button.getActionLevel(), -1);
    button.setActionType(3);
    EXPECT_EQ(button.getActionTargetId(), 0xFFFFFFFFu);
    EXPECT_EQ(button.getActionOption(), 1); // kind 7 used option and value already
    // A kind outside the known ones is stored as given and uses no option.
    button.setActionType(9);
    EXPECT_EQ(button.getActionType(), 9);
    EXPECT_EQ(button.getActionOption(), 0);
}

TEST(InterfaceButton, StreamFormsByActionKind)
{
    for (int kind = 0; kind <= 8; ++kind) {
        SCOPED_TRACE(kind);
        InterfaceButton button;
        button.setName("Scene");
        button.setGeometry(QRect(1, 2, 30, 40));
        // The kind is set before target and level, since a switch to kind 3 or 6 would put that
        // kind's default in their place.
        button.setActionType(kind);
        button.setActionTargetId(5);
        button.setActionLevel(55);
        button.setPressedValueByte(9);
        button.setWordWrap(true);
        TestBytes::expectRoundTrips(button);
        InterfaceButton loaded;
        TestBytes::loadFrom(loaded, TestBytes::saveToBytes(button), Archive::CurrentArchiveVersion);
        // Target and level are set in all nine rounds, but the target survives just for kind 3 and
        // the level just for kind 6. Other kinds read back the empty values.
        EXPECT_EQ(loaded.getActionTargetId(), kind == 3 ? 5u : 0xFFFFFFFFu);
        EXPECT_EQ(loaded.getActionLevel(), kind == 6 ? 55 : -1);
        EXPECT_TRUE(loaded.getWordWrap());
    }

    // A stored level above 100 is clamped; no alignments before version 79.
    Bytes b = common();
    // The linked id 4 comes first. Kind 6 is followed by a level byte, here 180, which kind 0 does
    // not have; the last byte is the word wrap.
    b.u32(4).u8(0).u32(500).u32(200).u8(6).u8(180).u8(255).u32(16).u8(1);
    InterfaceButton old;
    // 78 is the last version without alignments, so the button keeps the 4 and 128 it was built
    // with.
    TestBytes::loadFrom(old, b.data, 78);
    EXPECT_EQ(old.getActionLevel(), 100);
    EXPECT_EQ(old.getLinkedObjectId(), 4u);
    EXPECT_EQ(old.getCaptionTextHorizontalAlignment(), 4);
    EXPECT_EQ(old.getCaptionTextVerticalAlignment(), 128);
}

TEST(InterfaceButton, LegacyWordWrapByte)
{
    // At version 50 the byte has more than two meanings: 1 turns word wrap on, 0 and 2 turn it
    // off, and 7 leaves the field alone. The first three rows start from the opposite value, so a
    // load that did nothing would fail them.
    const struct
    {
        std::uint8_t stored;
        bool before;
        bool after;
    } cases[] = {{1, false, true}, {2, true, false}, {0, true, false}, {7, false, false}, {7, true, true}};
    for (const auto& c : cases) {
        Bytes b = common();
        b.u32(0xFFFFFFFFu).u8(0).u32(500).u32(200).u8(0).u8(255).u32(16).u8(c.stored);
        InterfaceButton button;
        // This has to come before the load, because the two rows with 7 expect the earlier value
        // to remain.
        button.setWordWrap(c.before);
        TestBytes::loadFrom(button, b.data, 50);
        // The cast makes a failure print a number; a std::uint8_t would be streamed as a
        // character.
        EXPECT_EQ(button.getWordWrap(), c.after) << int(c.stored);
    }
}

TEST(InterfaceSlider, FormatsAndRepairs)
{
    InterfaceSlider slider;
    EXPECT_EQ(slider.getValueFormat(), InterfaceSlider::Percent);
    slider.setValueFormat(1);
    EXPECT_EQ(slider.getMaximum(), 255);
    EXPECT_TRUE(slider.getValueSuffix().isEmpty());
    // Format 0 leaves the range as it finds it, so the 5 stays. Format 2 then forces 0 to 100 and
    // the percent sign.
    slider.setMinimum(5);
    slider.setValueFormat(0);
    EXPECT_EQ(slider.getMinimum(), 5);
    slider.setValueFormat(2);
    EXPECT_EQ(slider.getMinimum(), 0);
    EXPECT_EQ(slider.getMaximum(), 100);
    EXPECT_EQ(slider.getValueSuffix(), "%");

    // A stored format 0 is replaced when suffix and range fit a fixed format: no suffix with 0 to
    // 255 becomes 1, a percent sign with 0 to 100 becomes 2. Suffix and range must both fit, so a
    // percent sign with 255 stays 0. Separately, format 2 without a suffix gets its percent sign
    // back at version 82 but not at 83.
    const struct
    {
        quint16 version;
        std::uint8_t format;
        const char* suffix;
        std::int32_t maximum;
        int expectedFormat;
        const char* expectedSuffix;
    } cases[] = {
        {791, 0, "", 255, 1, ""},      {791, 0, "%", 100, 2, "%"},    {791, 0, "pc", 100, 0, "pc"},
        {791, 0, "%", 255, 0, "%"},    {82, 2, "", 100, 2, "%"},      {83, 2, "", 100, 2, ""},
        {82, 0, "", 100, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        InterfaceSlider loaded;
        TestBytes::loadFrom(loaded, sliderBytes(c.version, c.format, c.suffix, 0, c.maximum), c.version);
        EXPECT_EQ(loaded.getValueFormat(), c.expectedFormat);
        EXPECT_EQ(loaded.getValueSuffix(), c.expectedSuffix);
    }
    InterfaceSlider custom;
    // A minimum of 1 is enough to keep format 0, although the suffix and the maximum fit format 1.
    TestBytes::loadFrom(custom, sliderBytes(791, 0, "", 1, 255), 791);
    EXPECT_EQ(custom.getValueFormat(), 0);

    InterfaceSlider old;
    // The stream for version 52 has no extra byte and the field stays 0; the one for 79 brings the
    // 9 written by sliderBytes().
    TestBytes::loadFrom(old, sliderBytes(52, 2, "%", 0, 100), 52);
    EXPECT_EQ(old.getExtraByte(), 0);
    InterfaceSlider current;
    TestBytes::loadFrom(current, sliderBytes(79, 2, "%", 0, 100), 79);
    EXPECT_EQ(current.getExtraByte(), 9);

    slider.setHandleSize(0.35);
    slider.setValueTextVerticalAlignment(64);
    TestBytes::expectRoundTrips(slider);
}

TEST(InterfaceControl, OtherKindsRoundTripAndOldForms)
{
    InterfaceColourPicker picker;
    picker.setColour("#102030");
    picker.setSkinName("Soft");
    TestBytes::expectRoundTrips(picker);
    Bytes oldPicker = common();
    // This older form carries no colour. The leading string must not be taken for one, so the
    // colour stays white, while the byte 1 turns word wrap on.
    oldPicker.str("text").u32(11).u8(1).u32(6);
    InterfaceColourPicker loadedPicker;
    TestBytes::loadFrom(loadedPicker, oldPicker.data, 52);
    EXPECT_EQ(loadedPicker.getColour(), "#ffffff");
    EXPECT_TRUE(loadedPicker.getWordWrap());

    InterfaceKeypad keypad;
    keypad.setDisplayTextStyle(2);
    TestBytes::expectRoundTrips(keypad);
    EXPECT_EQ(keypad.getIntSetting(), 4);
    EXPECT_TRUE(keypad.getFlagSetting());

    InterfaceLabel label;
    label.setCaption("Hello");
    TestBytes::expectRoundTrips(label);
    EXPECT_EQ(label.getFontSize(), 16u);

    InterfaceClock clock;
    clock.setSpacing(9);
    TestBytes::expectRoundTrips(clock);
}

TEST(InterfaceControl, ApplyThemeKeepsTheUsersChanges)
{
    // With an old theme given, a field takes the new value if it still equals the old theme's
    // value; otherwise it counts as the user's own and stays. Here the font size goes from 16 to
    // 20, because 16 is what the old theme held.
    InterfaceTheme oldTheme;
    oldTheme.setValue(SkinItemType::Button, "fontSize", 16u);
    oldTheme.setValue(SkinItemType::Button, "wordWrap", false);
    oldTheme.setValue(SkinItemType::Button, "captionTextHorizontalAlignment", 4);
    InterfaceTheme newTheme;
    newTheme.setValue(SkinItemType::Button, "fontSize", 20u);
    newTheme.setValue(SkinItemType::Button, "wordWrap", true);
    newTheme.setValue(SkinItemType::Button, "captionTextHorizontalAlignment", 1);
    newTheme.setValue(SkinItemType::Button, "captionTextVerticalAlignment", 32);

    InterfaceButton untouched;
    untouched.applyTheme(newTheme, &oldTheme);
    EXPECT_EQ(untouched.getFontSize(), 20u);
    EXPECT_TRUE(untouched.getWordWrap());
    EXPECT_EQ(untouched.getCaptionTextHorizontalAlignment(), 1);
    // The old theme had no vertical alignment: the field keeps its value.
    EXPECT_EQ(untouched.getCaptionTextVerticalAlignment(), 128);

    InterfaceButton changed;
    // 30 differs from the old theme's 16 and stays. The decision is made per field, so word wrap
    // still follows the new theme.
    changed.setFontSize(30);
    changed.applyTheme(newTheme, &oldTheme);
    EXPECT_EQ(changed.getFontSize(), 30u);
    EXPECT_TRUE(changed.getWordWrap());

    // Theme values compare by value whatever number type they were stored as.
    InterfaceTheme signedTheme;
    signedTheme.setValue(SkinItemType::Button, "fontSize", 16);
    InterfaceButton numeric;
    numeric.applyTheme(newTheme, &signedTheme);
    EXPECT_EQ(numeric.getFontSize(), 20u);

    InterfaceButton fresh;
    fresh.setFontSize(30);
    // Without an old theme there is nothing to compare with, and the values of the new theme
    // replace the fields, even the 30 set by hand.
    fresh.applyTheme(newTheme, nullptr);
    EXPECT_EQ(fresh.getFontSize(), 20u);
    EXPECT_EQ(fresh.getCaptionTextVerticalAlignment(), 32);

    // Each kind reads the values of its own item type.
    InterfaceTheme sliderTheme;
    sliderTheme.setValue(SkinItemType::Slider, "handleSize", 0.5);
    sliderTheme.setValue(SkinItemType::Slider, "valueTextHorizontalAlignment", 2);
    // This spacing is filed under Button. The slider must not pick it up and keeps its own 6.
    sliderTheme.setValue(SkinItemType::Button, "spacing", 1u);
    InterfaceSlider slider;
    slider.applyTheme(sliderTheme, nullptr);
    EXPECT_EQ(slider.getHandleSize(), 0.5);
    EXPECT_EQ(slider.getValueTextHorizontalAlignment(), 2);
    EXPECT_EQ(slider.getSpacing(), 6u);

    InterfaceTheme labelTheme;
    labelTheme.setValue(SkinItemType::Label, "fontSize", 12u);
    // 5 is the label's kind but not its item type, which is 6. A lookup by kind would find the 99.
    labelTheme.setValue(5, "fontSize", 99u);
    InterfaceLabel label;
    label.applyTheme(labelTheme, nullptr);
    EXPECT_EQ(label.getFontSize(), 12u);

    InterfaceTheme keypadTheme;
    keypadTheme.setValue(SkinItemType::Keypad, "buttonTextStyle", 3);
    InterfaceKeypad keypad;
    keypad.applyTheme(keypadTheme, nullptr);
    EXPECT_EQ(keypad.getButtonTextStyle(), 3);

    InterfaceTheme clockTheme;
    clockTheme.setValue(SkinItemType::Clock, "captionFontSize", 14u);
    InterfaceClock clock;
    clock.applyTheme(clockTheme, nullptr);
    EXPECT_EQ(clock.getCaptionFontSize(), 14u);

    InterfaceTheme pickerTheme;
    pickerTheme.setValue(SkinItemType::ColourPicker, "spacing", 2u);
    InterfaceColourPicker picker;
    picker.applyTheme(pickerTheme, nullptr);
    EXPECT_EQ(picker.getSpacing(), 2u);
}

} // namespace InterfaceControlsTestFile
