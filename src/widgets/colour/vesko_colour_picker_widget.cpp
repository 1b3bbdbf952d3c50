/*
 * Edits one colour through several controls that share m_components as their state. A user's
 * change goes into m_components, the controls are brought up to date with their signals blocked,
 * and tell passes the new colour to the installed callback and to colourChanged. setColour updates
 * the controls without tell, so a colour set from code is shown but not reported. showInPopover
 * installs the callbacks and hideEvent removes them, so they last for one opening. The swatch
 * works on the same colour through its data provider.
 */
#include "widgets/colour/vesko_colour_picker_widget.h"

#include "pellin_widgets/colour/colour_button.h"
#include "pellin_widgets/colour/colour_palette.h"
#include "pellin_widgets/colour/colour_slider.h"
#include "pellin_widgets/colour/hs_picker.h"
#include "widgets/colour/colour_temperature_widget.h"
#include "widgets/colour/vesko_colour_swatch_widget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

using Components = PickerColourComponents;

// Gives an invalid QColor unless red, green, blue and alpha are all present. The factor 257 maps 0
// to 255 onto 0 to 65535.
QColor shownColour(const RGBData& colour)
{
    constexpr std::uint8_t Shown = RGBData::MaskRed | RGBData::MaskGreen | RGBData::MaskBlue | RGBData::MaskAlpha;
    if ((colour.mask & Shown) != Shown)
        return {};
    QColor shown;
    shown.setRgba64(QRgba64::fromRgba64(quint16(colour.red * 257), quint16(colour.green * 257),
                                        quint16(colour.blue * 257), quint16(colour.alpha * 257)));
    return shown;
}

bool hasRgb(const RGBData& colour)
{
    constexpr std::uint8_t Rgb = RGBData::MaskRed | RGBData::MaskGreen | RGBData::MaskBlue;
    return (colour.mask & Rgb) == Rgb;
}

} // namespace

// Runs while the picker is still being constructed, before its m_components exists, so it may only
// keep the reference.
VeskoColourPickerWidget::ColourPickerColourSwatchDataProvider::ColourPickerColourSwatchDataProvider(
    VeskoColourPickerWidget& picker, ColourPalette* palette)
    : m_picker(picker)
    , m_palette(palette)
{
}

void VeskoColourPickerWidget::ColourPickerColourSwatchDataProvider::setColour(const RGBData& colour)
{
    if (colour == m_picker.colour())
        return;
    // setColour reports nothing, so tell has to follow for the callback to get the stored colour.
    m_picker.setColour(colour);
    m_picker.tell();
}

bool VeskoColourPickerWidget::ColourPickerColourSwatchDataProvider::canSaveColour() const
{
    return m_picker.colour().isComplete();
}

void VeskoColourPickerWidget::ColourPickerColourSwatchDataProvider::saveColour()
{
    const RGBData colour = m_picker.colour();
    if (!colour.isComplete())
        return;
    if (m_palette && !m_palette->contains(colour)) {
        if (m_edits.add)
            m_edits.add(colour);
        else
            m_palette->addColour(colour);
    }
    // Sent also when the palette already had the colour, so that the swatch can bring the existing
    // tile into view.
    emit colourSavedToPalette(colour);
}

void VeskoColourPickerWidget::ColourPickerColourSwatchDataProvider::deleteColour(const RGBData& colour)
{
    // A colour that is already gone is ignored, and the remove function isn't asked.
    if (!m_palette || !m_palette->contains(colour))
        return;
    if (m_edits.remove)
        m_edits.remove(colour);
    else
        m_palette->removeColour(colour);
}

VeskoColourPickerWidget::VeskoColourPickerWidget(ColourPalette* palette, QWidget* parent)
    : TranslatableWidget(parent)
    , m_swatchProvider(*this, palette)
    , m_temperature(new ColourTemperatureWidget(this))
    , m_swatch(new VeskoColourSwatchWidget(&m_swatchProvider, this))
    , m_hsPicker(new HSPicker(this))
{
    setObjectName(QStringLiteral("colourPicker"));
    connect(m_temperature, &ColourTemperatureWidget::valueChanged, this, &VeskoColourPickerWidget::onTemperature);
    connect(m_hsPicker, &HSPicker::colourSelectInProgress, this, &VeskoColourPickerWidget::onHueSaturation);
    auto* grid = new QGridLayout;
    for (int row = 0; row < Components::RowCount; ++row) {
        Row& shown = m_rows[std::size_t(row)];
        shown.caption = new QLabel(this);
        // The row number is used directly as the slider's component, so both enumerations need the
        // same order.
        shown.slider = new ColourSlider(ColourSlider::Component(row), Qt::Horizontal, this);
        shown.slider->setFocusPolicy(Qt::NoFocus);
        shown.spinBox = new QSpinBox(this);
        shown.spinBox->setRange(0, Components::boxMaximum(row));
        // Hue is a circle: stepping up from its maximum goes on at 0.
        shown.spinBox->setWrapping(row == Components::Hue);
        // A typed number counts once it is entered, not digit by digit.
        shown.spinBox->setKeyboardTracking(false);
        connect(shown.slider, qOverload<float>(&ColourSlider::levelChanged), this,
                [this, row](float level) { onComponentEdited(row, level); });
        connect(shown.spinBox, &QSpinBox::valueChanged, this,
                [this, row](int number) { onComponentEdited(row, Components::boxFraction(row, number)); });
        grid->addWidget(shown.caption, row, 0, Qt::AlignCenter);
        grid->addWidget(shown.slider, row, 1);
        grid->addWidget(shown.spinBox, row, 2);
    }
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_temperature);
    layout->addWidget(m_swatch);
    layout->addWidget(m_hsPicker);
    layout->addLayout(grid);
    // An edit reaches the swatch through this connection, and the swatch then asks again whether
    // the colour can be saved.
    connect(this, &VeskoColourPickerWidget::colourChanged, &m_swatchProvider,
            [this] { emit m_swatchProvider.colourChanged(); });
    // Needs the captions made in the loop above.
    retranslate();
    refresh();
}

VeskoColourPickerWidget::~VeskoColourPickerWidget() = default;

void VeskoColourPickerWidget::retranslate()
{
    // In row order, with one text for each of the RowCount rows.
    const QString texts[] = {tr("R", "Red abbreviation"), tr("G", "Green abbreviation"),
                             tr("B", "Blue abbreviation"), tr("H", "Hue abbreviation"),
                             tr("S", "Saturation abbreviation"), tr("I", "Intensity abbreviation")};
    for (int row = 0; row < Components::RowCount; ++row)
        m_rows[std::size_t(row)].caption->setText(texts[row]);
}

void VeskoColourPickerWidget::setColour(const RGBData& colour)
{
    if (!m_components.setColour(colour))
        return;
    refresh();
    // Whether the colour can be saved follows every colour shown.
    emit m_swatchProvider.colourChanged();
}

void VeskoColourPickerWidget::tell()
{
    // A copy, because the callback may lead back into setColour, which changes m_components,
    // before the signal goes out.
    const RGBData colour = m_components.colour();
    if (m_onColour)
        m_onColour(colour);
    emit colourChanged(colour);
}

// Refreshes even when nothing changed, since the control that was moved may show something other
// than the stored component. The refresh comes before tell, so listeners find the controls up to
// date.
void VeskoColourPickerWidget::onComponentEdited(int row, float value)
{
    const bool changed = m_components.editComponent(row, value);
    refresh();
    if (changed)
        tell();
}

void VeskoColourPickerWidget::onHueSaturation(uint hue, uint saturation)
{
    const bool changed = m_components.editHueSaturation(hue, saturation);
    refresh();
    if (changed)
        tell();
}

// Only the temperature control is updated, as the six rows and the surface don't show temperature.
void VeskoColourPickerWidget::onTemperature(std::uint8_t level)
{
    if (!m_components.setTemperature(level))
        return;
    {
        const QSignalBlocker blocker(m_temperature);
        m_temperature->setValue(level);
    }
    tell();
}

void VeskoColourPickerWidget::refresh()
{
    const RGBData& colour = m_components.colour();
    const QColor reference = shownColour(colour);
    for (int row = 0; row < Components::RowCount; ++row) {
        const Row& shown = m_rows[std::size_t(row)];
        const std::optional<float>& value = m_components.component(row);
        {
            const QSignalBlocker blocker(shown.slider);
            if (value)
                shown.slider->setLevel(*value);
            else
                shown.slider->clearLevel();
            shown.slider->setColour(reference);
        }
        // setValue emits valueChanged, which unblocked would be taken for a user's edit.
        const QSignalBlocker blocker(shown.spinBox);
        shown.spinBox->setValue(m_components.boxNumber(row));
        // clear empties only the text, and a later setValue would write a number back, so it comes
        // last.
        if (!value)
            shown.spinBox->clear();
    }
    {
        const QSignalBlocker blocker(m_hsPicker);
        const auto& hue = m_components.component(Components::Hue);
        const auto& saturation = m_components.component(Components::Saturation);
        // The marker needs a full RGB colour as well as both components. A hue of 0.5 and a
        // saturation of 0.5 become 180 and 127, cut to whole numbers.
        if (hasRgb(colour) && hue && saturation)
            m_hsPicker->setHueSaturation(uint(*hue * 360.0f), uint(*saturation * 255.0f));
        else
            m_hsPicker->clearMarker();
    }
    const QSignalBlocker blocker(m_temperature);
    if (colour.mask & RGBData::MaskTemperature)
        m_temperature->setValue(colour.temperature);
    else
        m_temperature->clearValue();
}

Popover::Handle VeskoColourPickerWidget::showInPopover(ColourButton& anchor, Qt::Edge edge, Callback onColour,
                                                       Callback onClose, bool showTemperature)
{
    // Shown in one popover at a time: the last one (and any opened above it)
    // closes first, finishing with its own functions.
    if (isVisible())
        Popover::closeAll(this);
    // The order matters: the popover is closed before this so that the previous close function
    // gets the previous colour, and callbacks installed any earlier would be dropped by hideEvent.
    m_temperature->setVisible(showTemperature);
    setColour(anchor.colour());
    m_onColour = std::move(onColour);
    m_onClose = std::move(onClose);
    Popover::Handle handle = Popover::show(this, anchor.parentWidget(), anchor.geometry(), edge, true);
    // Nothing was shown, so no hideEvent will come to drop the callbacks.
    if (handle.isNull()) {
        m_onColour = nullptr;
        m_onClose = nullptr;
    }
    return handle;
}

void VeskoColourPickerWidget::showEvent(QShowEvent* event)
{
    TranslatableWidget::showEvent(event);
    spinBox(Components::Red)->setFocus(Qt::OtherFocusReason);
}

void VeskoColourPickerWidget::hideEvent(QHideEvent* event)
{
    TranslatableWidget::hideEvent(event);
    // Moved out, so that a close function that opens the picker again keeps its new functions.
    const Callback onClose = std::move(m_onClose);
    m_onColour = nullptr;
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    m_onClose = nullptr;
    if (onClose && colour().isComplete())
        onClose(colour());
}
