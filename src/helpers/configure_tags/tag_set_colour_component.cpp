#include "helpers/configure_tags/tag_set_colour_component.h"

#include "commands/set_property_command.h"
#include "model/core/tag_set.h"
#include "widgets/colour_popover_handler.h"

#include <QLabel>
#include <QSignalBlocker>

TagSetColourComponent::TagSetColourComponent(ColourPaletteModel& palettes)
    : m_handler(std::make_unique<ColourPopoverHandler>(palettes))
{
    connect(m_handler.get(), &ColourPopoverHandler::colourChanged, this, [this](std::uint32_t argb) { commit(argb); });
}

TagSetColourComponent::~TagSetColourComponent() = default;

QVariant TagSetColourComponent::value() const
{
    return m_handler->button() ? unsigned(m_handler->colour()) : 0u;
}

void TagSetColourComponent::retranslate()
{
    if (label())
        label()->setText(tr("Colour"));
}

QWidget* TagSetColourComponent::createEditor()
{
    return m_handler->button();
}

void TagSetColourComponent::showValue(const QVariant& value)
{
    const QSignalBlocker blocker(m_handler.get());
    m_handler->setColour(value.toUInt());
}

void TagSetColourComponent::commit(std::uint32_t argb)
{
    push(std::make_unique<SetPropertyCommand<TagSet, unsigned int, unsigned int>>(
        std::uint32_t(objectId), argb, &TagSet::getColour, tr("Set tag colour"), &TagSet::setColour,
        &getArrayIdForType<TagSet>, true, -1));
}
