/*
 * Keeps one parentless picker widget and moves it from button to button: show() closes the popover
 * still open, loads the anchor's colour through takeOver(), installs the new callbacks and opens
 * the popover again. Edits in the picker or the swatches come back through report(), which calls
 * the change callback and emits colourChanged. m_changed records an edit made in the picker, and
 * hideEvent() uses it to decide whether the colour joins the recent ones before the finish
 * callback runs.
 */
#include "widgets/colour_picker_widget.h"

#include "pellin_widgets/colour/colour_button.h"
#include "pellin_widgets/colour/colour_picker.h"
#include "pellin_widgets/colour/colour_swatch.h"
#include "pellin_widgets/colour/colour_swatch_widget.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QPointer<ColourPickerWidget> shared;

// The shared picker has no parent: it goes with the application object,
// before the widgets' platform goes.
void deleteShared()
{
    delete shared.data();
}

} // namespace

ColourPickerWidget::ColourPickerWidget(ColourPaletteModel& palettes)
{
    m_picker = new ColourPicker(palettes, this);
    m_picker->setMinimumWidth(340);
    m_swatches = new ColourSwatchWidget(this);
    // takeOver() compares against m_colour, so it starts as the colour the picker really shows.
    m_colour = m_picker->colour();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_picker, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(m_swatches);
    row->addStretch();
    layout->addLayout(row);
    setFocusPolicy(Qt::TabFocus);
    connect(m_picker, &ColourPicker::colourChanged, this, &ColourPickerWidget::onPickerColourChanged);
    connect(m_swatches, &ColourSwatchWidget::colourSelected, this, &ColourPickerWidget::onSwatchColourSelected);
}

ColourPickerWidget::~ColourPickerWidget() = default;

ColourPickerWidget* ColourPickerWidget::instance()
{
    return shared.data();
}

Popover::Handle ColourPickerWidget::show(ColourPaletteModel& palettes, ColourButton* anchor, Qt::Edge edge,
                                         Callback onChange, Callback onFinish, bool showTemperature, bool showAlpha)
{
    // The popover is placed by the anchor's geometry, which is in its parent's coordinates, so an
    // anchor without a parent gets an empty handle.
    if (!anchor || !anchor->parentWidget())
        return {};
    if (!onChange) {
        QPointer<ColourButton> button(anchor);
        onChange = [button](const RGBData& colour) {
            if (button)
                button->setColour(colour);
        };
    }
    if (shared && shared->isVisible()) {
        // The last button's picker closes first and runs its finish function.
        Popover::closeAll(shared);
        // Cleared only after the close, because hideEvent() still calls the last button's
        // m_onFinish.
        shared->m_onChange = nullptr;
        shared->m_onFinish = nullptr;
    } else if (!shared) {
        shared = new ColourPickerWidget(palettes);
        qAddPostRoutine(deleteShared);
    }
    shared->m_picker->setOptionalComponent(ColourPicker::Temperature, showTemperature);
    shared->m_picker->setOptionalComponent(ColourPicker::Alpha, showAlpha);
    shared->takeOver(anchor->colour());
    shared->m_onChange = std::move(onChange);
    shared->m_onFinish = std::move(onFinish);
    return Popover::show(shared, anchor->parentWidget(), anchor->geometry(), edge);
}

void ColourPickerWidget::takeOver(const RGBData& colour)
{
    if (colour == m_colour)
        return;
    if (m_changed && m_colour.isComplete())
        if (ColourSwatch* recent = ColourSwatch::activeSwatch())
            recent->addColour(m_colour);
    m_changed = false;
    m_colour = colour;
    // Without the blocker setColour() could come back through onPickerColourChanged() and mark a
    // colour set by the program as the user's edit.
    const QSignalBlocker blocker(m_picker);
    m_picker->setColour(colour);
}

void ColourPickerWidget::report(const RGBData& colour)
{
    // Blocking signals does not stop a std::function, so the callback checks signalsBlocked()
    // itself and falls silent together with colourChanged.
    if (m_onChange && !signalsBlocked())
        m_onChange(colour);
    emit colourChanged(colour);
}

void ColourPickerWidget::onPickerColourChanged(const RGBData& colour)
{
    m_colour = colour;
    m_changed = true;
    report(colour);
}

void ColourPickerWidget::onSwatchColourSelected(const RGBData& colour)
{
    // A recent colour chosen again is not new: closing does not add it twice.
    m_colour = colour;
    {
        const QSignalBlocker blocker(m_picker);
        m_picker->setColour(colour);
    }
    report(colour);
}

void ColourPickerWidget::showEvent(QShowEvent* event)
{
    if (ColourSwatch* recent = ColourSwatch::activeSwatch())
        m_swatches->setSwatch(recent);
    QWidget::showEvent(event);
}

void ColourPickerWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // An incomplete colour neither joins the recent colours nor reaches the finish callback.
    if (!m_colour.isComplete())
        return;
    if (m_changed) {
        if (ColourSwatch* recent = ColourSwatch::activeSwatch())
            recent->addColour(m_colour);
        m_changed = false;
    }
    if (m_onFinish)
        m_onFinish(m_colour);
}
