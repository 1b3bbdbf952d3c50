/*
 * Shows one function of the selection and sends the user's edits of it to the editor.
 * setFunction() chooses the function, loads its ranges and picks the slider or the button page.
 * Each valuesChanged then runs refresh(), which merges the elements' values into what the slider,
 * number box and buttons show, and records in m_typedRange which range a typed number belongs to.
 * Edits from all three controls end in send(). Positions are fractions of a range in 65536ths;
 * only the number box converts them to the range's own numbers.
 */
#include "widgets/scene/function_editor_widget.h"

#include "archive/typed_access.h"
#include "editor/edit_range.h"
#include "model/programming/function.h"
#include "model/programming/param_range.h"
#include "pellin_widgets/input/pellin_double_spin_box.h"
#include "pellin_widgets/layout/semi_scroll_area.h"
#include "style/vertical_label.h"
#include "widgets/scene/function_range_button.h"
#include "widgets/scene/function_range_buttons.h"
#include "widgets/scene/function_slider.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The remaining fields of a value the card sends are left to the editor.
ValueSpec functionCardValue(std::int32_t rangeIndex, std::int32_t position)
{
    ValueSpec value;
    value.rangeIndex = rangeIndex;
    value.fraction = position;
    return value;
}

} // namespace

FunctionEditorWidget::FunctionEditorWidget(ExtendedFunctionEditor* editor, QWidget* parent)
    : EditorCardWidget(parent)
    , m_editor(editor)
    , m_caption(new VerticalLabel)
    , m_slider(new FunctionSlider)
    , m_rangeButtons(new FunctionRangeButtons)
    , m_scrollArea(new SemiScrollArea(Qt::Vertical))
    , m_spinBox(new PellinDoubleSpinBox)
    , m_stack(new QStackedWidget)
{
    setObjectName(QStringLiteral("functionCard"));
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setWidget(m_rangeButtons);
    m_scrollArea->setWidgetResizable(true);
    m_spinBox->setObjectName(QStringLiteral("functionSpinBox"));
    m_spinBox->setDecimals(0);
    m_spinBox->setOption(PellinDoubleSpinBox::ReportStepsWhenCleared, true);
    m_stack->addWidget(m_slider);
    m_stack->addWidget(m_scrollArea);
    // Only a starting page; setFunction() makes the real choice.
    m_stack->setCurrentIndex(ButtonPage);

    auto* row = new QHBoxLayout;
    row->addWidget(m_caption, 0);
    row->addWidget(m_stack, 1);
    auto* layout = new QVBoxLayout(content());
    layout->addLayout(row, 1);
    layout->addWidget(m_spinBox);

    if (m_editor)
        connect(m_editor, &ExtendedFunctionEditor::valuesChanged, this, &FunctionEditorWidget::refresh);
    connect(m_slider, &FunctionSlider::valueChanged, this, &FunctionEditorWidget::onSliderEdited);
    connect(m_spinBox, &QDoubleSpinBox::valueChanged, this, &FunctionEditorWidget::onSpinBoxEdited);
    connect(m_spinBox, &PellinDoubleSpinBox::valueStepped, this, &FunctionEditorWidget::onSpinBoxEdited);
    connect(m_rangeButtons, &FunctionRangeButtons::rangeClicked, this, &FunctionEditorWidget::onRangeClicked);
}

FunctionEditorWidget::~FunctionEditorWidget() = default;

// A negative id stands for no function and leaves the caption and ranges empty. The values on show
// are not touched here; they follow with the next valuesChanged.
void FunctionEditorWidget::setFunction(int functionId)
{
    m_functionId = functionId;
    const auto function = functionId >= 0 ? Archive::findObject<Function>(Archive::ObjectId(functionId))
                                          : Archive::ConstObjectPtr<Function>();
    m_caption->setText(function ? function->getName() : QString());
    m_ranges = m_editor && functionId >= 0 ? m_editor->functionRanges(std::uint32_t(functionId))
                                           : std::vector<ExtendedFunctionEditor::Range>();
    if (m_ranges.size() <= 1)
        m_rangeButtons->clearRanges();
    else
        m_rangeButtons->setRanges(m_ranges);
    // The slider serves exactly one range that is not a single value. Testing the size first also
    // guards the access to m_ranges[0].
    m_sliderMode = m_ranges.size() == 1 && !(m_ranges[0].flags & EditRange::EDIT_SINGLE_VALUE);
    m_stack->setCurrentIndex(m_sliderMode ? SliderPage : ButtonPage);
}

void FunctionEditorWidget::clear()
{
    if (m_editor && m_functionId >= 0)
        m_editor->releaseFunction(std::uint32_t(m_functionId));
}

// Reduces the values of all elements to what they have in common. The number box can be edited
// only if they agree on the range, its width and its centring, and the width is not 0: two
// elements in range 0 with width 255 give a box up to 255, while one in range 0 and one in range 1
// disable it.
void FunctionEditorWidget::refresh()
{
    std::vector<ValueSpec> values;
    if (m_editor && m_functionId >= 0)
        values = m_editor->functionValues(std::uint32_t(m_functionId));
    // merge() adds to what is already held, so the result of the previous refresh has to go first.
    m_currentRange.clear();
    std::vector<bool> used;
    CommonValue<std::int32_t> position;
    std::vector<std::uint32_t> positions;
    CommonValue<std::uint32_t> maximum;
    CommonValue<bool> centred;
    positions.reserve(values.size());
    for (const ValueSpec& value : values) {
        m_currentRange.merge(value.rangeIndex);
        // An index may be negative (no range) or lie beyond the loaded ranges. Such a value counts
        // as width 0, which keeps the box from being editable without reading outside m_ranges.
        const bool known = value.rangeIndex >= 0 && std::size_t(value.rangeIndex) < m_ranges.size();
        if (value.rangeIndex >= 0) {
            // Grows to the highest index met: values in ranges 2 and 0 give true, false, true.
            if (used.size() <= std::size_t(value.rangeIndex))
                used.resize(std::size_t(value.rangeIndex) + 1, false);
            used[std::size_t(value.rangeIndex)] = true;
        }
        position.merge(value.fraction);
        positions.push_back(std::uint32_t(std::max(value.fraction, 0)));
        maximum.merge(known ? m_ranges[std::size_t(value.rangeIndex)].width : 0u);
        centred.merge(known && (m_ranges[std::size_t(value.rangeIndex)].flags & EditRange::EDIT_CENTRE));
    }
    bool editable = m_currentRange.hasValue() && maximum.hasValue() && centred.hasValue() && maximum.value() != 0;
    std::uint32_t top = editable ? maximum.value() : 0u;
    bool centre = editable && centred.value();
    // onSpinBoxEdited() sends to this range, so it must be set whenever the box is editable and
    // empty otherwise.
    m_typedRange = editable ? std::optional<std::int32_t>(m_currentRange.value()) : std::nullopt;
    // The card stands for a function the selection has; no values, or no
    // range, means none of the elements sets it yet.
    const bool unset = values.empty() || (m_currentRange.hasValue() && m_currentRange.value() < 0);
    if (!editable && unset && m_sliderMode && !m_ranges.empty() && m_ranges[0].width != 0) {
        // Nothing set yet: the box shows no number and a typed one sets the
        // slider's range.
        editable = true;
        top = m_ranges[0].width;
        centre = (m_ranges[0].flags & EditRange::EDIT_CENTRE) != 0;
        m_typedRange = 0;
    }
    m_spinBox->setEnabled(editable);
    m_spinBox->setVisible(editable || m_sliderMode);
    showPositions(position, positions);
    // Values without a range may still agree on a position; passing an empty one keeps the box
    // from showing it as a number.
    showSpinValue(editable, unset ? CommonValue<std::int32_t>() : position, top, centre);
    m_rangeButtons->setUsedRanges(used);
    if (m_currentRange.hasValue())
        if (FunctionRangeButton* button = m_rangeButtons->buttonOfRange(m_currentRange.value()))
            m_scrollArea->ensureWidgetVisible(button, -(button->height() / 2));
    // Any value at all offers "Clear", even when the elements differ and the box cannot be edited.
    setHasValue(!values.empty());
}

// The slider stands for range 0 alone, so it is emptied unless every element is in that range. One
// common position gives a single value; differing ones are all handed over. Negative positions
// count as 0.
void FunctionEditorWidget::showPositions(const CommonValue<std::int32_t>& position,
                                         const std::vector<std::uint32_t>& positions)
{
    const QSignalBlocker blocker(m_slider);
    if (!m_sliderMode || !m_currentRange.hasValue() || m_currentRange.value() != 0 || position.isEmpty())
        m_slider->clear();
    else if (position.hasValue())
        m_slider->setValue(std::uint32_t(std::max(position.value(), 0)));
    else
        m_slider->setValues(positions);
}

// Scales a position to the box's numbers, rounding to the nearest. With a maximum of 255, position
// 0x8000 shows 128. Centred, the range is -127 to 128, and 0x7FFF scales to 127 steps above -127,
// which shows 0.
void FunctionEditorWidget::showSpinValue(bool editable, const CommonValue<std::int32_t>& position,
                                         std::uint32_t maximum, bool centred)
{
    const QSignalBlocker blocker(m_spinBox);
    bool shown = false;
    if (editable) {
        const auto top = std::int64_t(maximum);
        // The range is set before the value because the box would clamp the value to its old
        // limits.
        if (centred)
            m_spinBox->setRange(double(-(top / 2)), double(top - top / 2));
        else
            m_spinBox->setRange(0.0, double(top));
        if (position.hasValue()) {
            const auto low = std::int64_t(m_spinBox->minimum());
            const auto high = std::int64_t(m_spinBox->maximum());
            m_spinBox->setValue(double(((std::int64_t(position.value()) * (high - low) + 0x8000) >> 16) + low));
            shown = true;
        }
    } else {
        m_spinBox->setRange(0.0, 0.0);
    }
    if (!shown) {
        // clear() removes only the text, so the number is put back to 0 as well.
        m_spinBox->setValue(0.0);
        m_spinBox->clear();
    }
}

// The way back from showSpinValue(): the number becomes a count of steps above the minimum, so 0
// in a box from -127 to 128 is step 127 of 255. Without a typed range there is nothing to send to.
void FunctionEditorWidget::onSpinBoxEdited()
{
    if (!m_typedRange)
        return;
    const auto low = std::int64_t(m_spinBox->minimum());
    const auto high = std::int64_t(m_spinBox->maximum());
    std::int64_t position = 0;
    // A range of one number has no steps to divide by; its position stays 0.
    if (high != low) {
        // An emptied box counts as 0, which in a centred range is the middle and not the lower
        // end.
        const std::int64_t number = m_spinBox->isCleared() ? 0 : std::int64_t(m_spinBox->value());
        position = std::int64_t(ParamRange::stepFraction(std::uint64_t(std::max<std::int64_t>(number - low, 0)),
                                                         std::uint64_t(high - low)));
    }
    send(*m_typedRange, std::int32_t(position));
}

// A clicked range starts at its lower end, or just below the half if it is centred, which the
// number box shows as 0 for a width of 255.
void FunctionEditorWidget::onRangeClicked(int rangeIndex)
{
    const bool centred = rangeIndex >= 0 && std::size_t(rangeIndex) < m_ranges.size()
                         && (m_ranges[std::size_t(rangeIndex)].flags & EditRange::EDIT_CENTRE);
    send(rangeIndex, centred ? 0x7FFF : 0);
}

// Range 0 is the only one there is when the slider page is in use. A slider without a value sends
// nothing.
void FunctionEditorWidget::onSliderEdited(std::optional<std::uint32_t> value)
{
    if (value)
        send(0, std::int32_t(*value));
}

// Does not update the card itself; the controls are brought into line when the editor emits
// valuesChanged.
void FunctionEditorWidget::send(std::int32_t rangeIndex, std::int32_t position)
{
    if (m_editor && m_functionId >= 0)
        m_editor->setFunctionValue(std::uint32_t(m_functionId), functionCardValue(rangeIndex, position));
}
