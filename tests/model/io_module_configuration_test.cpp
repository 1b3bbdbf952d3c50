/*
 * Builds serialized streams by hand with the Bytes builder, loads them at a chosen format version
 * and compares the result with expected objects. Forms that the current writer still produces are
 * also saved again and compared byte for byte. The helpers at the top append nested parts to the
 * caller's buffer and return it, so their calls must come in exactly the order in which the loader
 * reads. Many case tables put versions directly on either side of a format change, so a gate that
 * moves by one makes a row fail. The last test checks which relative paths are accepted, both by
 * setters and on loading.
 */
#include "model/interfaces/io_m_configuration.h"
#include "model/interfaces/io_m_property_editor_params.h"
#include "model/interfaces/io_m_property_editor_template.h"
#include "model/interfaces/io_m_property_template.h"
#include "model/interfaces/io_m_trigger_condition_action_template.h"
#include "model/interfaces/io_module_paths.h"

#include "stream_bytes.h"
#include "truncated_streams.h"

#include <gtest/gtest.h>

#include <functional>

using TestBytes::Bytes;

namespace IoModuleConfigurationTestFile {

// QVariant in the version-16 data-stream form: type id, null flag, value.
Bytes& variantInt(Bytes& b, std::int32_t v)
{
    // 2 is Qt's type id for int, and the zero flag says that the value is not null. The id and
    // flag come first because the reader picks the value's form from them.
    return b.u32(2).u8(0).i32(v);
}

Bytes& variantString(Bytes& b, const QString& v)
{
    // 10 is Qt's type id for QString, so the value after the flag is a string rather than a
    // fixed-width number.
    return b.u32(10).u8(0).str(v);
}

IoMDropdownItems items(std::initializer_list<std::pair<const char*, int>> entries)
{
    // Values are stored as int variants, which is the type that variantInt writes, so these lists
    // compare equal to loaded ones in type as well as value.
    IoMDropdownItems list;
    for (const auto& [text, value] : entries)
        list.push_back({QString::fromLatin1(text), QVariant(value)});
    return list;
}

IoMPropertyTemplate property(const char* name, bool variablesEnabled)
{
    IoMPropertyTemplate p;
    p.name = QString::fromLatin1(name);
    p.type = IoMPropertyTemplate::Int;
    p.variablesEnabled = variablesEnabled;
    return p;
}

// A property template with no editor, in the form of the given version.
Bytes& propertyBytes(Bytes& b, const char* name, quint16 version, bool variablesEnabled)
{
    // The byte after tag 277 is the editor kind. 255 stands for no editor, and no parameters
    // follow it, so the next field comes at once.
    b.tag(278).str(QString::fromLatin1(name)).u8(0).tag(277).u8(255);
    // An empty list of alternative names: tag and zero count. Before 127 not even the tag is
    // present.
    if (version >= 127)
        b.tag(7).u32(0);
    // Below 143 the variablesEnabled argument has no effect on the bytes, and the loader has to
    // come up with a value itself.
    if (version >= 143)
        b.u8(variablesEnabled ? 1 : 0);
    return b;
}

// A template holding one property, in the form of the given version.
Bytes& templateBytes(Bytes& b, const char* name, quint16 version, bool variablesEnabled, std::uint8_t kind)
{
    // The second string is the icon path, empty here. The count of 1 commits the caller to exactly
    // one property next.
    b.tag(279).str(QString::fromLatin1(name)).str("").tag(6).u32(1);
    propertyBytes(b, "p", version, variablesEnabled);
    if (version >= 127)
        b.tag(7).u32(0);
    // Below 540 the kind argument is dropped, because older forms leave the kind to be derived
    // from the array that holds the template.
    if (version >= 540)
        b.u8(kind);
    return b;
}


// Each row selects a kind, fills its parameters through a callback and asks the owning property
// for its default. An invalid variant is the expected answer wherever no default can be found.
TEST(IoMPropertyEditorTemplate, DefaultValueOfEachKind)
{
    struct Case
    {
        const char* what;
        std::uint8_t kind;
        std::function<void(IoMPropertyEditorTemplate&)> set;
        QVariant expected;
    };
    const Case cases[] = {
        {"dropdown", IoMPropertyEditorTemplate::Dropdown,
         [](IoMPropertyEditorTemplate& e) {
             // The default index selects an item and the result is that item's value, so index 1
             // gives 20, neither the index nor the label "b".
             auto* p = e.getParamsAs<IoMDropdownParams>();
             p->items = items({{"a", 10}, {"b", 20}});
             p->defaultIndex = 1;
         },
         QVariant(20)},
        {"dropdown without default", IoMPropertyEditorTemplate::Dropdown,
         [](IoMPropertyEditorTemplate& e) { e.getParamsAs<IoMDropdownParams>()->items = items({{"a", 10}}); },
         QVariant()},
        {"dropdown default past the items", IoMPropertyEditorTemplate::Dropdown,
         [](IoMPropertyEditorTemplate& e) {
             auto* p = e.getParamsAs<IoMDropdownParams>();
             p->items = items({{"a", 10}});
             // With one item the only valid index is 0. Index 1 is the first one past the end and
             // must give an invalid variant instead of reading beyond the list.
             p->defaultIndex = 1;
         },
         QVariant()},
        {"spinbox", IoMPropertyEditorTemplate::Spinbox,
         [](IoMPropertyEditorTemplate& e) { e.getParamsAs<IoMSpinboxParams>()->defaultValue = -7; }, QVariant(-7)},
        {"double spinbox", IoMPropertyEditorTemplate::DoubleSpinbox,
         [](IoMPropertyEditorTemplate& e) { e.getParamsAs<IoMDoubleSpinboxParams>()->defaultValue = 0.25; },
         QVariant(0.25)},
        {"ip address", IoMPropertyEditorTemplate::IpAddress,
         [](IoMPropertyEditorTemplate& e) { e.getParamsAs<IoMIpAddressParams>()->defaultValue = "10.0.0.1"; },
         QVariant(QStringLiteral("10.0.0.1"))},
        {"toggle", IoMPropertyEditorTemplate::Toggle,
         [](IoMPropertyEditorTemplate& e) { e.getParamsAs<IoMToggleParams>()->defaultValue = true; }, QVariant(true)},
        {"line edit", IoMPropertyEditorTemplate::LineEdit,
         [](IoMPropertyEditorTemplate& e) { e.getParamsAs<IoMLineEditParams>()->defaultValue = "x"; },
         QVariant(QStringLiteral("x"))},
        {"multiple dropdown", IoMPropertyEditorTemplate::MultipleDropdown,
         [](IoMPropertyEditorTemplate& e) {
             auto* p = e.getParamsAs<IoMMultipleDropdownParams>();
             p->items = items({{"x", 1}, {"y", 2}, {"z", 3}});
             // Five bits are set up for three items. Bits 0 and 2 pick the values 1 and 3, in item
             // order, and the surplus bit is ignored rather than used as an index.
             p->defaultSelection = Pellin::makeBitvector(5);
             p->defaultSelection.set(0).set(2).set(4); // bit 4 has no item
         },
         QVariant(QVariantList{1, 3})},
        {"no editor", IoMPropertyEditorTemplate::None, [](IoMPropertyEditorTemplate&) {}, QVariant()},
        {"unknown kind", 7, [](IoMPropertyEditorTemplate&) {}, QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IoMPropertyTemplate property;
        // The kind must be set before the callback runs, since getParamsAs reaches only the
        // parameters of the kind now installed.
        property.editor.setType(c.kind);
        c.set(property.editor);
        EXPECT_EQ(property.defaultValue(), c.expected);
        // QVariant equality converts between numeric types, so an int 20 equals a double 20.0.
        // Comparing type ids as well catches a default of the wrong type.
        EXPECT_EQ(property.defaultValue().typeId(), c.expected.typeId());
    }
}

TEST(IoMPropertyEditorTemplate, ChangingTheKindInstallsItsDefaults)
{
    IoMPropertyEditorTemplate editor;
    EXPECT_EQ(editor.getType(), IoMPropertyEditorTemplate::None);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(editor.getParams()));

    editor.setType(IoMPropertyEditorTemplate::Spinbox);
    const IoMSpinboxParams defaults;
    EXPECT_EQ(defaults.max, 255);
    EXPECT_EQ(defaults.base, 10);
    // 99 differs from the default maximum of 255, which makes it a marker: it must survive setting
    // the same kind again and be gone after a detour through another kind.
    editor.getParamsAs<IoMSpinboxParams>()->max = 99;
    editor.setType(IoMPropertyEditorTemplate::Spinbox); // the same kind keeps its parameters
    EXPECT_EQ(editor.getParamsAs<IoMSpinboxParams>()->max, 99);
    editor.setType(IoMPropertyEditorTemplate::DoubleSpinbox);
    EXPECT_EQ(*editor.getParamsAs<IoMDoubleSpinboxParams>(), IoMDoubleSpinboxParams());
    EXPECT_EQ(editor.getParamsAs<IoMDoubleSpinboxParams>()->step, 0.1);
    EXPECT_EQ(editor.getParamsAs<IoMDoubleSpinboxParams>()->decimals, 2);
    editor.setType(IoMPropertyEditorTemplate::Spinbox);
    EXPECT_EQ(editor.getParamsAs<IoMSpinboxParams>()->max, 255);
    // 9 names no kind that has parameters, so the spinbox parameters have to give way to the empty
    // alternative.
    editor.setType(9);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(editor.getParams()));

    IoMPropertyEditorTemplate other;
    // This editor goes straight to kind 9, while the first one passed through spinbox kinds.
    // Equality must not depend on that earlier path.
    other.setType(9);
    EXPECT_EQ(editor, other);
    other.setType(IoMPropertyEditorTemplate::Toggle);
    EXPECT_FALSE(editor == other);
}

// Each stream starts with the kind byte, followed by that kind's parameters. Fields that a version
// lacks must keep the defaults of a newly installed kind.
TEST(IoMPropertyEditorTemplate, LoadsEveryVersion)
{
    // The order is kind, minimum, maximum, step, suffix and default value. Version 169 appends the
    // special text and 463 the base, so a spinbox from 168 or 169 keeps base 10.
    Bytes spinbox168;
    spinbox168.u8(1).i32(-1).i32(9).i32(2).str("ms").i32(4);
    Bytes spinbox169;
    spinbox169.u8(1).i32(-1).i32(9).i32(2).str("ms").i32(4).str("off");
    Bytes spinbox463;
    spinbox463.u8(1).i32(-1).i32(9).i32(2).str("ms").i32(4).str("off").u8(16);
    // Unlike the integer spinbox, this kind has its special text before its default value, which
    // is appended only from 532 on. At 531 the default stays as constructed.
    Bytes double531;
    double531.u8(2).f64(-1).f64(2).f64(0.5).str("V").i32(3).str("");
    Bytes double532;
    double532.u8(2).f64(-1).f64(2).f64(0.5).str("V").i32(3).str("").f64(1.5);
    // A map of version 132 holds b before a; the items come in text order.
    Bytes dropdown132;
    // This form is keyed by text. The trailing index 1 counts in sorted order, so it means "b"
    // although "b" is stored first.
    dropdown132.u8(0).tag(8).u32(2).str("b");
    variantInt(dropdown132, 2).str("a");
    variantInt(dropdown132, 1).i32(1);
    Bytes dropdown133;
    // From 133 on the items are a list of tagged pairs, so stored order is kept and equal texts
    // would no longer collide as keys.
    dropdown133.u8(0).tag(7).u32(2).tag(16).str("a");
    variantInt(dropdown133, 1).tag(16).str("b");
    variantInt(dropdown133, 2).i32(1);
    Bytes dropdown275;
    // From 275 on the list and pair tags are gone, leaving a count followed by bare text and
    // value.
    dropdown275.u8(0).u32(2).str("a");
    variantInt(dropdown275, 1).str("b");
    variantInt(dropdown275, 2).i32(1);
    Bytes multiple;
    multiple.u8(11).u32(1).str("x");
    // The selection is a bit count of 3 and one byte holding the bits, lowest first: 0x05 sets
    // bits 0 and 2. The placeholder and the allowAny flag come after it.
    variantString(multiple, "v").tag(24).u32(3).u8(0x05).str("pick").u8(1);
    Bytes lineEdit;
    lineEdit.u8(5).str("name").str("[a-z]+").str("abc");

    IoMSpinboxParams spin;
    spin.min = -1;
    spin.max = 9;
    spin.step = 2;
    spin.suffix = "ms";
    spin.defaultValue = 4;
    // Each expected value is a copy of the previous one with a single field added, matching what
    // the next version adds to the stream.
    IoMSpinboxParams spinText = spin;
    spinText.specialValueText = "off";
    IoMSpinboxParams spinBase = spinText;
    spinBase.base = 16;
    IoMDoubleSpinboxParams dbl;
    dbl.min = -1;
    dbl.max = 2;
    dbl.step = 0.5;
    dbl.suffix = "V";
    dbl.decimals = 3;
    dbl.specialValueText = "";
    IoMDoubleSpinboxParams dblDefault = dbl;
    dblDefault.defaultValue = 1.5;
    const IoMDropdownParams drop{items({{"a", 1}, {"b", 2}}), 1};
    IoMMultipleDropdownParams multi;
    multi.items = {{"x", QVariant(QStringLiteral("v"))}};
    multi.defaultSelection = Pellin::makeBitvector(3);
    multi.defaultSelection.set(0).set(2);
    multi.placeholder = "pick";
    multi.allowAny = true;
    const IoMLineEditParams line{"name", "[a-z]+", "abc"};

    struct Case
    {
        const char* what;
        quint16 version;
        QByteArray bytes;
        IoMPropertyEditorTemplate::Params expected;
        // False for forms that the writer no longer produces. Those rows check loading only, since
        // saving gives the current layout with more or differently arranged fields.
        bool savedAsRead;
    };
    const Case cases[] = {
        {"spinbox 168", 168, spinbox168.data, spin, false},
        {"spinbox 169", 169, spinbox169.data, spinText, false},
        {"spinbox 463", 463, spinbox463.data, spinBase, true},
        {"double spinbox 531", 531, double531.data, dbl, false},
        {"double spinbox 532", 532, double532.data, dblDefault, true},
        {"dropdown 132", 132, dropdown132.data, drop, false},
        {"dropdown 133", 133, dropdown133.data, drop, false},
        {"dropdown 275", 275, dropdown275.data, drop, true},
        {"multiple dropdown", 791, multiple.data, multi, true},
        {"line edit", 791, lineEdit.data, line, true},
        {"unknown kind", 791, Bytes().u8(7).data, std::monostate(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IoMPropertyEditorTemplate editor;
        TestBytes::loadFrom(editor, c.bytes, c.version);
        EXPECT_TRUE(editor.getParams() == c.expected);
        if (c.savedAsRead)
            EXPECT_EQ(TestBytes::saveToBytes(editor).toHex(), c.bytes.toHex());
    }
    // Older dropdowns are written in the counted form.
    IoMPropertyEditorTemplate old;
    // The items went in as b, a and come out as a, b, which shows that the sorted order is what
    // gets saved.
    TestBytes::loadFrom(old, dropdown132.data, 132);
    EXPECT_EQ(TestBytes::saveToBytes(old), dropdown275.data);
}

TEST(IoMPropertyTemplate, LoadsEveryVersion)
{
    // The pairs 126/127 and 142/143 enclose the two additions to a property: its alternative names
    // and its variables flag.
    const struct
    {
        quint16 version;
        bool hasAka;
        bool hasFlag;
    } cases[] = {{126, false, false}, {127, true, false}, {142, true, false}, {143, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        Bytes bytes;
        // Type byte 2 is Double and editor kind 4 is Toggle, whose only parameter is the default,
        // here 1 for true.
        bytes.str("level").u8(2).tag(277).u8(4).u8(1);
        if (c.hasAka)
            bytes.tag(7).u32(2).str("lvl").str("l");
        if (c.hasFlag)
            bytes.u8(1);
        IoMPropertyTemplate loaded;
        TestBytes::loadFrom(loaded, bytes.data, c.version);
        EXPECT_EQ(loaded.name, "level");
        EXPECT_EQ(loaded.type, IoMPropertyTemplate::Double);
        EXPECT_EQ(loaded.editor.getType(), IoMPropertyEditorTemplate::Toggle);
        // The default comes from the editor and keeps the editor's type: a property of type Double
        // with a toggle yields a bool.
        EXPECT_EQ(loaded.defaultValue(), QVariant(true));
        EXPECT_EQ(loaded.aka, c.hasAka ? QStringList({"lvl", "l"}) : QStringList());
        // A property loaded alone from before 143 has the flag off. Turning it on for some old
        // templates is the work of the configuration, tested below.
        EXPECT_EQ(loaded.variablesEnabled, c.hasFlag);
        if (c.hasFlag)
            EXPECT_EQ(TestBytes::saveToBytes(loaded), bytes.data);
    }
}

// Old configurations are adjusted while loading, depending on version and on which array holds the
// template. At 142 conditions and actions get variables enabled, at 200 and 539 only conditions,
// and at 540 stored flags are kept.
TEST(IoMConfiguration, RepairsOfOldTemplates)
{
    // One template per class, each holding a property stored with (or, before
    // 143, without) variables disabled.
    struct Case
    {
        quint16 version;
        bool trigger;
        bool condition;
        bool action;
        std::uint8_t storedKind;
        std::uint8_t kindUnder19;
    };
    // The stored kind 7 equals none of the derived kinds 0, 1 and 2, so a loader that reads it
    // where it should derive, or the reverse, gives a visibly different number.
    const Case cases[] = {
        {142, false, true, true, 7, 255},
        {200, false, true, false, 7, 255},
        {539, false, true, false, 7, 255},
        {540, false, false, false, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Bytes bytes;
        bytes.str("Short").tag(6).u32(0);
        // A second property list exists from 150 on. It sits before the template map, so a wrong
        // gate here would misalign everything after it.
        if (c.version >= 150)
            bytes.tag(6).u32(0);
        bytes.tag(8).u32(4);
        for (std::uint32_t arrayId : {16u, 17u, 18u, 19u}) {
            bytes.u32(arrayId).tag(6).u32(1);
            templateBytes(bytes, "t", c.version, false, c.storedKind);
        }
        if (c.version >= 150)
            bytes.u8(1);
        if (c.version >= 206)
            bytes.tag(6).u32(0);
        if (c.version >= 207)
            bytes.str("");

        IoMConfiguration configuration;
        TestBytes::loadFrom(configuration, bytes.data, c.version);
        // Using at() makes a missing template or property throw and fail the test instead of
        // reading past the end.
        const auto kindOf = [&](std::uint32_t arrayId) { return configuration.templatesFor(arrayId).at(0).type; };
        const auto flagOf = [&](std::uint32_t arrayId) {
            return configuration.templatesFor(arrayId).at(0).properties.at(0).variablesEnabled;
        };
        // Below 540 the kind follows from the array: 16, 17 and 18 give 0, 1 and 2. Array 19 has
        // no such kind and ends up with 255.
        EXPECT_EQ(kindOf(16), c.version >= 540 ? c.storedKind : 0);
        EXPECT_EQ(kindOf(17), c.version >= 540 ? c.storedKind : 1);
        EXPECT_EQ(kindOf(18), c.version >= 540 ? c.storedKind : 2);
        EXPECT_EQ(kindOf(19), c.kindUnder19);
        EXPECT_EQ(flagOf(16), c.trigger);
        EXPECT_EQ(flagOf(17), c.condition);
        EXPECT_EQ(flagOf(18), c.action);
        EXPECT_EQ(configuration.triggersCanMatchAnyInstance, c.version >= 150);
    }
}

TEST(IoMConfiguration, VersionGatesAndRoundTrip)
{
    IoMConfiguration full;
    full.shortName = "Hue";
    // A refused icon would leave the path empty and weaken the later comparisons, so the test
    // stops here if that happens.
    ASSERT_TRUE(full.setIcon("icons/hue.png"));
    full.addInstanceProperty(property("address", false));
    full.addModuleProperty(property("key", false));
    IoMTriggerConditionActionTemplate trigger;
    trigger.name = "Button";
    trigger.type = IoMTriggerConditionActionTemplate::Trigger;
    // Set to the value that a loaded template will not have, so that its loss in the stream shows
    // up in the comparison.
    trigger.rateLimit = true;
    ASSERT_TRUE(trigger.setIcon("icons/button.png"));
    trigger.properties.push_back(property("id", false));
    full.setTemplates(16, {trigger});
    full.triggersCanMatchAnyInstance = true;
    full.addStatusVariable({"state", "State", 0});

    // The current form, in both stream kinds.
    const QByteArray bytes = TestBytes::saveToBytes(full);
    IoMConfiguration binary;
    TestBytes::loadFrom(binary, bytes, 791);
    IoMConfiguration text;
    TestBytes::textRoundTrip(full, text);
    // The rate limit is not stored.
    IoMConfiguration expected = full;
    IoMTriggerConditionActionTemplate stored = trigger;
    stored.rateLimit = false;
    expected.setTemplates(16, {stored});
    for (const IoMConfiguration* loaded : {&binary, &text}) {
        EXPECT_EQ(*loaded, expected);
        EXPECT_EQ(loaded->templatesFor(16).at(0).getIcon(), "icons/button.png");
    }
    // Asking for an array without templates gives an empty list, not an exception.
    EXPECT_TRUE(binary.templatesFor(18).empty());

    // Older forms: each gate drops what came after it.
    Bytes v149;
    v149.str("Hue").tag(6).u32(0).tag(8).u32(0);
    Bytes v205;
    v205.str("Hue").tag(6).u32(0).tag(6).u32(0).tag(8).u32(0).u8(1);
    // Each newer form is the previous one with a field at the end: 206 adds the status variables
    // and 207 the icon.
    Bytes v206 = v205;
    v206.tag(6).u32(1).tag(420).str("state").str("State").u8(0);
    Bytes v207 = v206;
    v207.str("icon.png");
    struct Case
    {
        quint16 version;
        QByteArray bytes;
        bool anyInstance;
        std::size_t statusVariables;
        const char* icon;
    };
    const Case cases[] = {
        {149, v149.data, false, 0, ""},
        {205, v205.data, true, 0, ""},
        {206, v206.data, true, 1, ""},
        {207, v207.data, true, 1, "icon.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // Loading starts from a filled object on purpose. Fields that the old form lacks must be
        // reset, so at 149 the icon "icons/hue.png" has to become empty and the any-instance flag
        // false.
        IoMConfiguration loaded = full;
        TestBytes::loadFrom(loaded, c.bytes, c.version);
        EXPECT_EQ(loaded.shortName, "Hue");
        EXPECT_TRUE(loaded.moduleProperties.empty());
        EXPECT_EQ(loaded.triggersCanMatchAnyInstance, c.anyInstance);
        EXPECT_EQ(loaded.instanceStatusVariables.size(), c.statusVariables);
        EXPECT_EQ(loaded.getIcon(), QString::fromLatin1(c.icon));
    }

    TestBytes::expectEveryTruncationFails<IoMConfiguration>(bytes, 791);
}

TEST(IoModulePaths, OnlyPathsInsideTheModuleFolder)
{
    // Two dots count only as a whole path segment, so "a..b/c.lua" passes. "scripts/../../x.lua"
    // goes down one level and up two, and is refused. Backslashes separate segments just as
    // slashes do.
    const std::pair<const char*, bool> cases[] = {
        {"", true},
        {"main.lua", true},
        {"scripts/instance.lua", true},
        {"./icons/a.png", true},
        {"a..b/c.lua", true},
        {"../other/main.lua", false},
        {"scripts/../../x.lua", false},
        {"scripts\\..\\..\\x.lua", false},
        {"..", false},
        {"/etc/passwd", false},
        {"\\\\server\\share\\x", false},
        {"C:/x.lua", false},
        {"file:///etc/passwd", false},
        {":/resource.png", false},
    };
    for (const auto& [path, confined] : cases)
        EXPECT_EQ(IoModulePaths::isConfined(QString::fromLatin1(path)), confined) << path;

    IoMConfiguration configuration;
    EXPECT_TRUE(configuration.setIcon("icon.png"));
    // A refused path is reported by the return value and leaves the earlier icon in place.
    EXPECT_FALSE(configuration.setIcon("../icon.png"));
    EXPECT_EQ(configuration.getIcon(), "icon.png");

    // A stored path that leaves the folder loads as no path.
    IoMTriggerConditionActionTemplate loaded;
    // The second string is the icon path. The rest must be a complete template for 791, because a
    // bad path blanks just that field and loading goes on.
    TestBytes::loadFrom(loaded, Bytes().str("t").str("/etc/passwd").tag(6).u32(0).tag(7).u32(0).u8(0).data, 791);
    EXPECT_TRUE(loaded.getIcon().isEmpty());
}

} // namespace IoModuleConfigurationTestFile
