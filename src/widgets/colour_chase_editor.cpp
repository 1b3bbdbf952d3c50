/*
 * Draws a chase as a strip of coloured steps with a button above each one. m_steps pairs a step's
 * colour with its button, and setStepCount and setStepColour keep the two together. A click finds
 * the step, asks createColourPicker for a popover and remembers both; later colours for that step
 * are passed on through updateColourPicker. Positions depend on the width and the number of steps,
 * so a change of either leads to layoutButtons.
 */
#include "widgets/colour_chase_editor.h"

#include "pellin_core/gui/interface_scale.h"
#include "pellin_widgets/colour/colour_button.h"

#include <QPainter>

namespace {

constexpr RGBData BlackStep{0, 0, 0, 255, 128, RGBData::MaskAll};

// The mask is not checked here; paintEvent calls this only for complete colours.
QColor shownColour(const RGBData& colour)
{
    QColor shown;
    shown.setRgba64(QRgba64::fromRgba64(quint16(colour.red * 257), quint16(colour.green * 257),
                                        quint16(colour.blue * 257), quint16(colour.alpha * 257)));
    return shown;
}

} // namespace

ColourChaseEditor::ColourChaseEditor(QWidget* parent) : QWidget(parent)
{
    // Placeholder steps until the owner sets the real count and colours; the
    // buttons keep their own first colour.
    const RGBData initial{0, 0, 2, 0, 128, RGBData::MaskAll};
    for (int i = 0; i < 2; ++i)
        m_steps.emplace_back(initial, addButton(nullptr));
    layoutButtons();
}

ColourChaseEditor::~ColourChaseEditor() = default;

ColourButton* ColourChaseEditor::addButton(const RGBData* shown)
{
    auto* button = new ColourButton(this);
    if (shown)
        button->setColour(*shown);
    connect(button, &ColourButton::clicked, this, &ColourChaseEditor::onButtonClicked);
    return button;
}

void ColourChaseEditor::setStepCount(unsigned count)
{
    if (count == stepCount())
        return;
    while (stepCount() > count) {
        delete m_steps.back().second;
        m_steps.pop_back();
    }
    while (stepCount() < count) {
        // A new step repeats the last one: growing from red, blue to four steps gives red, blue,
        // blue, blue. Black is used when there is no step or the last colour is incomplete.
        const RGBData colour =
            !m_steps.empty() && m_steps.back().first.isComplete() ? m_steps.back().first : BlackStep;
        ColourButton* button = addButton(&colour);
        // A child added to a widget that is already visible stays hidden until it is shown.
        button->show();
        m_steps.emplace_back(colour, button);
    }
    layoutButtons();
    update();
}

void ColourChaseEditor::setStepColour(unsigned step, RGBData colour)
{
    if (step >= stepCount())
        return;
    m_steps[step].first = colour;
    m_steps[step].second->setColour(colour);
    // A colour chosen in the picker also comes back this way. The step and its button are updated
    // before the signal, so listeners see the new state.
    if (step == m_pickerStep)
        updateColourPicker(m_pickerHandle, colour);
    emit colourChanged(step, colour);
    update();
}

void ColourChaseEditor::onButtonClicked()
{
    auto* button = qobject_cast<ColourButton*>(sender());
    for (unsigned step = 0; step < stepCount(); ++step) {
        if (m_steps[step].second != button)
            continue;
        m_pickerHandle = createColourPicker(step, button);
        m_pickerStep = step;
        return;
    }
}

QSize ColourChaseEditor::minimumSizeHint() const
{
    return {int(Pellin::dpiScaled(100)), int(Pellin::dpiScaled(50))};
}

void ColourChaseEditor::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutButtons();
}

void ColourChaseEditor::layoutButtons()
{
    // Without steps the division below would be by zero; the update clears what the strip still
    // shows.
    if (m_steps.empty()) {
        update();
        return;
    }
    // Single precision, as the strip's steps are measured.
    const float stepWidth = float(width()) / float(m_steps.size());
    const int size = int(std::min(stepWidth, float(Pellin::dpiScaled(21))));
    const int top = int(Pellin::dpiScaled(2));
    const int height = int(Pellin::dpiScaled(21));
    float offset = 0.0f;
    for (const auto& [colour, button] : m_steps) {
        // Centres the button in its step: at a width of 200 with 2 steps and a scale of 1, size is
        // 21 and x is 50 - 10 = 40, then 140.
        const int x = int(stepWidth / 2.0f + offset - float(size / 2));
        button->setGeometry(x, top, size, height);
        offset += stepWidth;
    }
}

void ColourChaseEditor::paintEvent(QPaintEvent*)
{
    if (m_steps.empty())
        return;
    QPainter painter(this);
    const double stepWidth = double(width()) / double(m_steps.size());
    const int top = int(Pellin::dpiScaled(27));
    const int height = int(Pellin::dpiScaled(18));
    int left = 0;
    for (const auto& [colour, button] : m_steps) {
        // Whole pixels, so neighbouring steps meet exactly: a width of 100 with 3 steps gives 33
        // each, starting at 0, 33 and 66.
        const int right = left + int(stepWidth);
        const QRect area(left, top, right - left, height);
        if (colour.isComplete())
            painter.fillRect(area, shownColour(colour));
        else
            painter.fillRect(area, m_emptyStepBrush);
        left = right;
    }
}
