/*
 * Checks how a panel and two kinds of proxy relay values, flags and edits between a property model
 * and its listeners, and how the static update helpers load a QVariant into many kinds of editor.
 * A map-backed model feeds a panel that logs each update as text, so content and order are
 * compared as one string list. Attaching a model pushes its state into the panel, later
 * notifications keep it current, and detaching pushes invalid values and empty flags. The editor
 * tests use no model: they call the helpers directly, with an invalid QVariant standing for "no
 * value".
 */
#include "pellin_widgets/property/abstract_property_widget.h"
#include "pellin_widgets/property/abstract_proxy_property_model.h"
#include "pellin_widgets/property/deprecated_abstract_proxy_property_model.h"

#include "pellin_core/length_strategy.h"
#include "pellin_widgets/input/delta_double_spin_box.h"
#include "pellin_widgets/input/delta_spin_box.h"
#include "pellin_widgets/input/length_spin_box.h"
#include "pellin_widgets/input/natural_time_edit_widget.h"
#include "pellin_widgets/input/pellin_slider.h"
#include "pellin_widgets/input/segmented_control.h"
#include "pellin_widgets/signal_recorder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace AbstractPropertyWidgetTestFile {

// A model of three properties held in a map; ids listed out of numeric order.
class MapModel : public AbstractPropertyModel
{
public:
    std::map<unsigned, QVariant> values{{2, 20}, {0, QStringLiteral("zero")}, {1, true}};
    // Offsets are logged here and never applied, so value(2) still reads 20 after an offset of -5.
    std::vector<std::pair<unsigned, QVariant>> offsets;

    // Looks up with find() because operator[] would insert a missing id and cannot be used in a
    // const method. An unknown id yields an invalid QVariant, which is how listeners see "no
    // value".
    QVariant value(unsigned id) const override
    {
        const auto found = values.find(id);
        return found == values.end() ? QVariant() : found->second;
    }
    bool setValue(unsigned id, const QVariant& value) override
    {
        // The map must be written before the notification: notifyValueChanged() is given the id
        // alone, so the value listeners receive has to be readable from the model by then. An
        // unknown id is simply added, and the flags are not consulted.
        values[id] = value;
        notifyValueChanged(id);
        return true;
    }
    bool offsetValue(unsigned id, const QVariant& offset) override
    {
        offsets.emplace_back(id, offset);
        return true;
    }
    // Id 1 is the odd one out. In the logged calls Enabled | Visible shows as 3 and Visible alone
    // as 2.
    Flags flags(unsigned id) const override { return id == 1 ? Flags(Visible) : Flags(Enabled | Visible); }
    // Iterating the map would give 0, 1, 2. Listing 2, 0, 1 makes a panel that follows map order
    // or sorts the ids fail the call-list comparison.
    std::vector<unsigned> propertyIds() const override { return {2, 0, 1}; }
};

// Records every update it receives.
class RecordingPanel : public AbstractPropertyWidget
{
public:
    std::vector<std::string> calls;
    std::vector<std::pair<AbstractPropertyModel*, AbstractPropertyModel*>> modelChanges;

    void updateValue(unsigned id, const QVariant& value) override
    {
        // An invalid value is logged as "-", for example "value 2 -", while a valid but empty
        // string leaves a trailing space, "value 0 ". The two cases therefore stay distinguishable
        // in the log.
        calls.push_back("value " + std::to_string(id) + (value.isValid() ? " " + value.toString().toStdString() : " -"));
    }
    void updateFlags(unsigned id, AbstractPropertyModel::Flags flags) override
    {
        calls.push_back("flags " + std::to_string(id) + " " + std::to_string(flags.toInt()));
    }

protected:
    void modelChanged(AbstractPropertyModel* oldModel, AbstractPropertyModel* newModel) override
    {
        // Stores the pair as passed in, so the tests can check that a null pointer stands for "no
        // model" on either side of a switch.
        modelChanges.emplace_back(oldModel, newModel);
    }
};

TEST(AbstractPropertyWidget, AttachingReadsEveryPropertyInOrderAndDetachingClearsThem)
{
    MapModel model;
    RecordingPanel panel;
    panel.setModel(&model);
    // Value and flags arrive in pairs, id by id, in the order of propertyIds(). All values first
    // and then all flags would fail here.
    EXPECT_EQ(panel.calls, (std::vector<std::string>{"value 2 20", "flags 2 3", "value 0 zero", "flags 0 3",
                                                      "value 1 true", "flags 1 2"}));
    ASSERT_EQ(panel.modelChanges.size(), 1u);
    EXPECT_EQ(panel.modelChanges[0].first, nullptr);
    EXPECT_EQ(panel.modelChanges[0].second, &model);

    // Attaching the same model again does nothing.
    panel.calls.clear();
    panel.setModel(&model);
    EXPECT_TRUE(panel.calls.empty());

    // The model's changes reach the panel; edits go to the model.
    EXPECT_TRUE(panel.setValue(0, QStringLiteral("new")));
    // Exactly one entry is expected: the panel hands the edit to the model and hears of it through
    // the model's notification. A panel that also updated itself directly would log the value
    // twice.
    EXPECT_EQ(panel.calls, (std::vector<std::string>{"value 0 new"}));
    model.notifyFlagsChanged(2);
    EXPECT_EQ(panel.calls.back(), "flags 2 3");
    EXPECT_TRUE(panel.offsetValue(2, -5));
    ASSERT_EQ(model.offsets.size(), 1u);
    EXPECT_EQ(model.offsets[0].second, QVariant(-5));

    panel.calls.clear();
    panel.setModel(nullptr);
    // Clearing walks the ids of the departing model in the same order, so the panel has to read
    // them before it lets go of the pointer.
    EXPECT_EQ(panel.calls, (std::vector<std::string>{"value 2 -", "flags 2 0", "value 0 -", "flags 0 0",
                                                      "value 1 -", "flags 1 0"}));
    // Detached: the model's signals no longer arrive.
    panel.calls.clear();
    model.notifyValueChanged(0);
    EXPECT_TRUE(panel.calls.empty());
    EXPECT_FALSE(panel.setValue(0, 1));
    // Two changes in total, attach and detach. Setting the same model a second time must not have
    // added a third.
    ASSERT_EQ(panel.modelChanges.size(), 2u);
    EXPECT_EQ(panel.modelChanges[1].first, &model);
}

TEST(AbstractPropertyWidget, ADestroyedModelIsTreatedAsAbsent)
{
    RecordingPanel panel;
    {
        MapModel model;
        // The model dies at the closing brace while still attached, so the panel has to notice the
        // destruction by itself; nobody calls setModel(nullptr).
        panel.setModel(&model);
    }
    EXPECT_EQ(panel.model(), nullptr);
    EXPECT_FALSE(panel.setValue(0, 1));
    EXPECT_FALSE(panel.offsetValue(0, 1));
    // The log is emptied before the two refreshes, so the count of 6 further down also proves that
    // refreshing without a model logs nothing: three ids with a value and a flags call each, all
    // from the new model.
    panel.calls.clear();
    panel.refreshValue(0);
    panel.refreshFlags(0);
    // Switching away from it skips the clearing step.
    MapModel other;
    panel.setModel(&other);
    EXPECT_EQ(panel.calls.size(), 6u);
    EXPECT_EQ(panel.calls.front(), "value 2 20");
    // The old model is reported as null and not as the address of the destroyed object, so an
    // override of modelChanged() never gets a dangling pointer here.
    EXPECT_EQ(panel.modelChanges.back().first, nullptr);
}

TEST(AbstractPropertyWidget, UpdatesEmitNoChangeSignals)
{
    auto strategy = std::make_shared<Pellin::DefaultLengthStrategy>(Pellin::LengthUnit::Centimeters);
    QSpinBox spin;
    DeltaSpinBox delta;
    QDoubleSpinBox doubleSpin;
    DeltaDoubleSpinBox deltaDouble;
    LengthSpinBox length(strategy);
    QCheckBox check;
    QCheckBox checkable;
    QComboBox combo;
    SegmentedControl segments;
    NaturalTimeEditWidget time;
    PellinSlider slider;
    QLineEdit line;
    QTextEdit text;
    spin.setRange(0, 100);
    delta.setRange(0, 100);
    doubleSpin.setRange(0, 100);
    deltaDouble.setRange(0, 100);
    length.setRange(0, 5000);
    // Items are added before any signal is connected. The first item added to an empty QComboBox
    // moves its index from -1 to 0, which would otherwise be counted.
    combo.addItem("A", 1);
    combo.addItem("B", 2);
    segments.addSegment("A", 1);
    segments.addSegment("B", 2);
    slider.setRange(0, 100);

    int emitted = 0;
    // The variadic lambda accepts whatever arguments a signal carries, so one counter serves
    // signals with int, double, text or no parameters.
    const auto count = [&emitted](auto...) { ++emitted; };
    QObject::connect(&spin, &QSpinBox::valueChanged, count);
    // The text signal is counted beside the value signal because emptying a spin box can change
    // its text while its number stays the same.
    QObject::connect(&spin, &QSpinBox::textChanged, count);
    QObject::connect(&delta, &QSpinBox::valueChanged, count);
    QObject::connect(&doubleSpin, &QDoubleSpinBox::valueChanged, count);
    QObject::connect(&deltaDouble, &QDoubleSpinBox::valueChanged, count);
    QObject::connect(&length, &LengthSpinBox::valueChanged, count);
    QObject::connect(&check, &QCheckBox::stateChanged, count);
    QObject::connect(&checkable, &QCheckBox::toggled, count);
    QObject::connect(&combo, &QComboBox::currentIndexChanged, count);
    QObject::connect(&segments, &SegmentedControl::currentIndexChanged, count);
    QObject::connect(&time, &NaturalTimeEditWidget::timeChanged, count);
    QObject::connect(&time, &QLineEdit::textChanged, count);
    QObject::connect(&slider, &QSlider::valueChanged, count);
    QObject::connect(&line, &QLineEdit::textChanged, count);
    QObject::connect(&text, &QTextEdit::textChanged, count);

    // Valid and invalid values alternate so that each pass really changes the editors. The combo
    // box, for instance, goes from index 0 to 1, -1, 0 and -1. Repeating one value could pass
    // without any signal having been held back.
    for (const QVariant& value : {QVariant(2), QVariant(), QVariant(1), QVariant()}) {
        AbstractPropertyWidget::updateSpinBox(&spin, value);
        AbstractPropertyWidget::updateDeltaSpinBox(&delta, value);
        AbstractPropertyWidget::updateDoubleSpinBox(&doubleSpin, value);
        AbstractPropertyWidget::updateDeltaDoubleSpinBox(&deltaDouble, value);
        AbstractPropertyWidget::updateLengthSpinBox(&length, value);
        AbstractPropertyWidget::updateCheckBox(&check, value);
        AbstractPropertyWidget::updateCheckableButton(&checkable, value);
        AbstractPropertyWidget::updateComboBox(&combo, value);
        AbstractPropertyWidget::updateSegmentedControl(&segments, value);
        AbstractPropertyWidget::updateNaturalTimeEdit(&time, value);
        AbstractPropertyWidget::updateSlider(&slider, value);
        AbstractPropertyWidget::updateLineEdit(&line, value);
        AbstractPropertyWidget::updateTextEdit(&text, value);
    }
    EXPECT_EQ(emitted, 0);
    // The last value was invalid: every editor shows its cleared state.
    EXPECT_TRUE(spin.text().isEmpty());
    // The delta spin boxes show a missing value by switching to delta mode, unlike the plain ones,
    // which go blank.
    EXPECT_TRUE(delta.isDeltaMode());
    EXPECT_TRUE(doubleSpin.text().isEmpty());
    EXPECT_TRUE(deltaDouble.isDeltaMode());
    EXPECT_TRUE(length.spinBox()->isCleared());
    EXPECT_EQ(check.checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(segments.currentIndex(), -1);
    EXPECT_TRUE(time.text().isEmpty());
    EXPECT_TRUE(slider.isCleared());
    EXPECT_TRUE(line.text().isEmpty());
    EXPECT_TRUE(text.toPlainText().isEmpty());
}

TEST(AbstractPropertyWidget, ValidValuesReachEveryEditor)
{
    auto strategy = std::make_shared<Pellin::DefaultLengthStrategy>(Pellin::LengthUnit::Centimeters);
    DeltaSpinBox delta;
    delta.setRange(0, 100);
    delta.setSuffix(" %");
    // Starts from the cleared state, so that the next update has to leave delta mode as well as
    // set the number.
    AbstractPropertyWidget::updateDeltaSpinBox(&delta, QVariant());
    AbstractPropertyWidget::updateDeltaSpinBox(&delta, 42);
    EXPECT_FALSE(delta.isDeltaMode());
    EXPECT_EQ(delta.text(), "42 %");

    DeltaDoubleSpinBox deltaDouble;
    AbstractPropertyWidget::updateDeltaDoubleSpinBox(&deltaDouble, 1.25);
    // 1.25 is exact in binary, so comparing doubles for equality works here.
    EXPECT_EQ(deltaDouble.value(), 1.25);

    LengthSpinBox length(strategy);
    AbstractPropertyWidget::updateLengthSpinBox(&length, 124);
    EXPECT_EQ(length.value(), 124);
    // The stored value is in tenths of a centimetre: 124 / 10 gives 12.4, shown with the unit of
    // the strategy.
    EXPECT_EQ(length.spinBox()->text(), "12.4cm");

    QCheckBox check;
    AbstractPropertyWidget::updateCheckBox(&check, QVariant());
    // An invalid value needs the tristate mode to show a partial check. The next valid value has
    // to turn it off again, or a user's click could cycle back into the partial state.
    EXPECT_TRUE(check.isTristate());
    AbstractPropertyWidget::updateCheckBox(&check, true);
    EXPECT_FALSE(check.isTristate());
    EXPECT_EQ(check.checkState(), Qt::Checked);

    QCheckBox notCheckable;
    notCheckable.setCheckable(false);
    // Qt ignores setChecked() on a button that is not checkable, so the update leaves it
    // unchecked.
    AbstractPropertyWidget::updateCheckableButton(&notCheckable, true);
    EXPECT_FALSE(notCheckable.isChecked());

    QComboBox combo;
    combo.addItem("A", QStringLiteral("alpha"));
    combo.addItem("B", QStringLiteral("beta"));
    AbstractPropertyWidget::updateComboBox(&combo, QStringLiteral("beta"));
    EXPECT_EQ(combo.currentIndex(), 1);
    // Not found (the match is exact and case-sensitive): no current item.
    AbstractPropertyWidget::updateComboBox(&combo, QStringLiteral("Alpha"));
    EXPECT_EQ(combo.currentIndex(), -1);
    // The role selects what is compared. "A" is a label and not the data of an item, so finding
    // index 0 proves that the label was searched.
    AbstractPropertyWidget::updateComboBox(&combo, QStringLiteral("A"), Qt::DisplayRole);
    EXPECT_EQ(combo.currentIndex(), 0);

    SegmentedControl segments;
    segments.addSegment("A", 10);
    segments.addSegment("B", 20);
    AbstractPropertyWidget::updateSegmentedControl(&segments, 20);
    EXPECT_EQ(segments.currentIndex(), 1);
    // A value without a matching segment must drop the earlier selection at index 1, not leave it
    // in place.
    AbstractPropertyWidget::updateSegmentedControl(&segments, 30);
    EXPECT_EQ(segments.currentIndex(), -1);

    struct TimeRow
    {
        QVariant value;
        millisecs expected;
    };
    // Durations, integers and numeric strings are all read as milliseconds. 2^40 ms
    // (1,099,511,627,776) is too large and is clamped to one below NoTime, so an oversized time
    // stays distinct from a missing one. Text that is not a number gives NoTime itself.
    const TimeRow times[] = {
        {QVariant::fromValue(std::chrono::milliseconds(1500)), 1500},
        {QVariant(2500), 2500},
        {QVariant(QStringLiteral("3500")), 3500},
        {QVariant::fromValue(std::chrono::milliseconds(std::int64_t(1) << 40)), NaturalTimeValidator::NoTime - 1},
        {QVariant(QStringLiteral("soon")), NaturalTimeValidator::NoTime},
    };
    // One field serves all rows, so each update must replace what the row before left behind; the
    // last row has to get rid of the clamped time.
    NaturalTimeEditWidget field;
    for (const TimeRow& row : times) {
        AbstractPropertyWidget::updateNaturalTimeEdit(&field, row.value);
        EXPECT_EQ(field.time(), row.expected) << row.value.toString().toStdString();
    }

    PellinSlider slider;
    slider.setRange(0, 100);
    slider.setValue(30);
    AbstractPropertyWidget::updateSlider(&slider, QVariant());
    // The slider already held 30 before it was cleared, so its number does not change here. Code
    // that left the cleared state only on a change of value would fail.
    AbstractPropertyWidget::updateSlider(&slider, 30);
    EXPECT_FALSE(slider.isCleared());

    QTextEdit text;
    AbstractPropertyWidget::updateTextEdit(&text, QStringLiteral("<b>bold</b>"));
    // The tags come back literally, so the text was set as plain text. Had it been taken as rich
    // text, toPlainText() would return "bold".
    EXPECT_EQ(text.toPlainText(), "<b>bold</b>");
}

TEST(AbstractProxyPropertyModel, ForwardsToItsSourceAndRereadsChanges)
{
    MapModel source;
    AbstractProxyPropertyModel proxy;
    // Without a source the proxy answers like an empty model: invalid value, refused edit, no
    // flags.
    EXPECT_FALSE(proxy.value(0).isValid());
    EXPECT_FALSE(proxy.setValue(0, 1));
    EXPECT_EQ(proxy.flags(0), AbstractPropertyModel::Flags());

    proxy.setSourceModel(&source);
    EXPECT_EQ(proxy.value(2), QVariant(20));
    EXPECT_EQ(proxy.flags(1), AbstractPropertyModel::Flags(AbstractPropertyModel::Visible));
    // Ids are not forwarded. The source lists three, yet the base proxy lists none.
    EXPECT_TRUE(proxy.propertyIds().empty());

    SignalRecorder<unsigned, QVariant> changed;
    QObject::connect(&proxy, &AbstractPropertyModel::valueChanged, changed.slot());
    EXPECT_TRUE(proxy.setValue(2, 21));
    // The edit goes to the source, whose notification the proxy passes on once. A proxy that also
    // emitted on its own would give 2.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(std::get<1>(changed.calls[0]), QVariant(21));
    EXPECT_TRUE(proxy.offsetValue(2, 1));
    EXPECT_EQ(source.offsets.size(), 1u);

    // A source's emission with a stale value is re-read through the proxy.
    emit source.valueChanged(2, 99);
    // 99 was sent with the signal but never stored. The proxy asks for the value again and passes
    // on the 21 held by the map.
    EXPECT_EQ(std::get<1>(changed.calls.back()), QVariant(21));

    proxy.setSourceModel(nullptr);
    source.notifyValueChanged(2);
    // One emission came from setValue() and one from the stale signal; the source's notification
    // after detaching adds none.
    EXPECT_EQ(changed.count(), 2);
}

TEST(DeprecatedAbstractProxyPropertyModel, ForwardsToItsSource)
{
    // Overrides value() alone, so the flags of 3 expected for id 4 come from the default of the
    // base class.
    class OldModel : public Deprecated::AbstractPropertyModel
    {
    public:
        QVariant value(unsigned id) const override { return id == 4 ? QVariant(44) : QVariant(); }
    };
    OldModel source;
    Deprecated::AbstractProxyPropertyModel proxy;
    EXPECT_EQ(proxy.flags(4), Deprecated::AbstractPropertyModel::Flags());
    proxy.setSourceModel(&source);
    EXPECT_EQ(proxy.value(4), QVariant(44));
    EXPECT_EQ(proxy.flags(4).toInt(), 3);

    SignalRecorder<unsigned, QVariant> changed;
    QObject::connect(&proxy, &Deprecated::AbstractPropertyModel::valueChanged, changed.slot());
    SignalRecorder<unsigned, Deprecated::AbstractPropertyModel::Flags> flagsChanged;
    QObject::connect(&proxy, &Deprecated::AbstractPropertyModel::flagsChanged, flagsChanged.slot());
    source.emitValueChanged(4);
    // Sends empty flags on purpose. The recorder still sees 3, so the proxy rereads flags just as
    // it rereads values.
    emit source.flagsChanged(4, {});
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(std::get<1>(changed.calls[0]), QVariant(44));
    ASSERT_EQ(flagsChanged.count(), 1);
    EXPECT_EQ(std::get<1>(flagsChanged.calls[0]).toInt(), 3);
}

} // namespace AbstractPropertyWidgetTestFile
