/*
 * Represents one group to the touch interface: its recorded properties, the override pages it
 * offers and the three override objects it owns. Availability and options are both worked out from
 * the page template list, through firstOfKind(). Override values travel the other way: the setters
 * pass them with the group's id to the comms interface, and the group itself stores none of them.
 */
#include "touch/touch_group.h"

#include "touch/abstract_comms_interface.h"
#include "touch/remote_colour_override.h"
#include "touch/remote_colour_temperature_override.h"
#include "touch/remote_intensity_override.h"

namespace Touch {

GroupPropertiesInterface::GroupPropertiesInterface(QObject* parent)
    : QObject(parent)
{
}

GroupPropertiesInterface::~GroupPropertiesInterface() = default;

Group::Group(GroupId groupId, const ProjectData::Group& record, std::vector<PageTemplateEntry> pageTemplates,
             SpaceId spaceId, QObject* parent)
    : GroupPropertiesInterface(parent)
    , m_groupId(groupId)
    , m_name(record.name)
    , m_colour(QColor::fromRgb(record.colour))
    , m_userNumber(record.userNumber)
    , m_pageTemplates(std::move(pageTemplates))
    , m_spaceId(spaceId)
    , m_intensityOverride(std::make_unique<RemoteIntensityOverride>(*this))
    , m_colourOverride(std::make_unique<RemoteColourOverride>(*this))
    , m_colourTemperatureOverride(std::make_unique<RemoteColourTemperatureOverride>(*this))
{
    m_colour.setAlpha(255);
    m_colourTemperatureOverride->setRange(record.colourTemperatureRange);
}

Group::~Group() = default;

// The pointer leads into m_pageTemplates and holds only while that list is unchanged. If a kind is
// listed twice, the earlier entry decides its options.
const PageTemplateEntry* Group::firstOfKind(PageTemplateType type) const
{
    for (const PageTemplateEntry& entry : m_pageTemplates) {
        if (entry.type == type)
            return &entry;
    }
    return nullptr;
}

PageTemplateOptionFlags Group::optionsOf(PageTemplateType type) const
{
    // A missing template and one with no options set both give empty flags, so callers who need to
    // tell them apart ask the matching availability method.
    const PageTemplateEntry* entry = firstOfKind(type);
    return entry ? PageTemplateOptionFlags::fromInt(entry->options) : PageTemplateOptionFlags();
}

bool Group::isIntensityOverrideAvailable() const
{
    return firstOfKind(PageTemplateType::IntensityOverride) != nullptr;
}

PageTemplateOptionFlags Group::getIntensityOverrideOptions() const
{
    return optionsOf(PageTemplateType::IntensityOverride);
}

bool Group::isColourTemperatureOverrideAvailable() const
{
    return firstOfKind(PageTemplateType::ColourTemperatureOverride) != nullptr;
}

PageTemplateOptionFlags Group::getColourTemperatureOverrideOptions() const
{
    return optionsOf(PageTemplateType::ColourTemperatureOverride);
}

bool Group::isColourOverrideAvailable() const
{
    return firstOfKind(PageTemplateType::ColourOverride) != nullptr;
}

PageTemplateOptionFlags Group::getColourOverrideOptions() const
{
    return optionsOf(PageTemplateType::ColourOverride);
}

bool Group::hasAnyPageTemplate() const
{
    // Only the three override kinds count; a group whose list holds nothing but other kinds gives
    // false.
    return isIntensityOverrideAvailable() || isColourTemperatureOverrideAvailable() || isColourOverrideAvailable();
}

void Group::setIntensityMaster(double)
{
    // Groups have no intensity master.
}

void Group::setIntensityOverride(double intensity)
{
    // Without a comms interface the request is dropped silently, not kept for later; the two
    // setters below do the same.
    if (m_comms)
        m_comms->setGroupIntensityOverride(getGroupId(), intensity);
}

void Group::setColourOverride(double intensity, const QColor& colour)
{
    if (m_comms)
        m_comms->setGroupColourOverride(getGroupId(), intensity, colour);
}

void Group::setColourTemperatureOverride(double intensity, double temperature)
{
    if (m_comms)
        m_comms->setGroupColourTemperatureOverride(getGroupId(), intensity, temperature);
}

void Group::resetOverrides()
{
    // Resets all three whether or not their page templates are present, which works because the
    // constructor creates each of them unconditionally.
    m_intensityOverride->reset();
    m_colourOverride->reset();
    m_colourTemperatureOverride->reset();
}

} // namespace Touch
