/*
 * Joins a button to the shared picker: a click runs showPopover(), whose callbacks pack the picked
 * colour into 32 bits and emit it, while setColour() goes the other way with signals blocked, so a
 * value set by the owner is not reported back.
 */
#include "widgets/colour_popover_handler.h"

#include "pellin_widgets/colour/colour_button.h"
#include "widgets/colour_picker_widget.h"

namespace {

std::uint32_t toArgb(const RGBData& colour)
{
    // Alpha 255, red 1, green 2 and blue 3 give 0xFF010203; fromArgb() undoes this by shifting and
    // keeping the low byte.
    return std::uint32_t(colour.alpha) << 24 | std::uint32_t(colour.red) << 16 | std::uint32_t(colour.green) << 8
           | colour.blue;
}

RGBData fromArgb(std::uint32_t argb)
{
    return RGBData{std::uint8_t(argb >> 16), std::uint8_t(argb >> 8), std::uint8_t(argb), std::uint8_t(argb >> 24),
                   128, RGBData::MaskAll};
}

} // namespace

ColourPopoverHandler::ColourPopoverHandler(ColourPaletteModel& palettes, QObject* parent)
    : QObject(parent)
    , m_button(new ColourButton)
    , m_palettes(palettes)
{
    connect(m_button.data(), &ColourButton::clicked, this, &ColourPopoverHandler::showPopover);
}

ColourPopoverHandler::~ColourPopoverHandler() = default;

void ColourPopoverHandler::showPopover()
{
    if (!m_button)
        return;
    // Passed for change and finish alike, so closing on a complete colour emits it once more.
    const auto report = [this](const RGBData& colour) { emit colourChanged(toArgb(colour)); };
    m_popover = ColourPickerWidget::show(m_palettes, m_button, m_edge, report, report, m_showTemperature, m_showAlpha);
}

std::uint32_t ColourPopoverHandler::colour() const
{
    return toArgb(m_button->colour());
}

void ColourPopoverHandler::setColour(std::uint32_t argb)
{
    if (m_button) {
        const QSignalBlocker blocker(m_button);
        m_button->setColour(fromArgb(argb));
    }
    if (auto* picker = qobject_cast<ColourPickerWidget*>(m_popover.widget()); picker && m_popover.isOpen()) {
        const QSignalBlocker blocker(picker);
        picker->takeOver(fromArgb(argb));
    }
}
