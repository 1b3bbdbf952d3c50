/*
 * Holds one space of the panel: its fixed properties copied from the project record, its page
 * templates, and its remote intensity master and overrides. Theme questions about pages all come
 * down to a search of the template list. Values to send go through the set methods to the comms
 * interface together with the space's id. The parent is held weakly, so a space does not keep its
 * parent alive and each question about it must allow for its being gone.
 */
#include "touch/touch_space.h"

#include "touch/abstract_comms_interface.h"
#include "touch/remote_colour_override.h"
#include "touch/remote_colour_temperature_override.h"
#include "touch/remote_intensity_master.h"
#include "touch/remote_intensity_override.h"

namespace Touch {

SpacePropertiesInterface::SpacePropertiesInterface(QObject* parent)
    : QObject(parent)
{
}

SpacePropertiesInterface::~SpacePropertiesInterface() = default;

Space::Space(SpaceId spaceId, const ProjectData::Space& record, std::vector<PageTemplateEntry> pageTemplates,
             std::weak_ptr<Space> parentSpace, QObject* parent)
    : SpacePropertiesInterface(parent)
    , m_spaceId(static_cast<std::int32_t>(spaceId))
    , m_userNumber(record.userNumber)
    , m_sortNumber(record.sortPosition)
    , m_name(record.name)
    , m_colour(QColor::fromRgb(record.colour))
    , m_pageTemplates(std::move(pageTemplates))
    , m_parent(std::move(parentSpace))
{
    m_colour.setAlpha(255);
    m_sceneIds.reserve(record.scenes.size());
    // The record's map is ordered by key, so the ids come out in ascending scene id, not by user
    // number.
    for (const auto& scene : record.scenes)
        m_sceneIds.push_back(static_cast<int>(scene.first));
    m_childSpaces.assign(record.childSpaceIds.begin(), record.childSpaceIds.end());
    // The four objects are given this space as the container they work for, so they must not
    // outlive it; the destructor sees to that.
    m_intensityMaster = std::make_unique<RemoteIntensityMaster>(*this);
    m_intensityOverride = std::make_unique<RemoteIntensityOverride>(*this);
    m_colourOverride = std::make_unique<RemoteColourOverride>(*this);
    m_colourTemperatureOverride = std::make_unique<RemoteColourTemperatureOverride>(*this);
    m_colourTemperatureOverride->setRange(record.colourTemperatureRange);
}

// Resetting in the body destroys the four while the space's other members are still whole,
// whatever order the class declares them in.
Space::~Space()
{
    // The overrides go in the reverse order of their making.
    m_colourTemperatureOverride.reset();
    m_colourOverride.reset();
    m_intensityOverride.reset();
    m_intensityMaster.reset();
}

// With two entries of one kind the first counts and the second is ignored. The pointer leads into
// m_pageTemplates and holds only while that list is unchanged.
const PageTemplateEntry* Space::firstOfKind(PageTemplateType type) const
{
    for (const PageTemplateEntry& entry : m_pageTemplates) {
        if (entry.type == type)
            return &entry;
    }
    return nullptr;
}

PageTemplateOptionFlags Space::optionsOf(PageTemplateType type) const
{
    const PageTemplateEntry* entry = firstOfKind(type);
    // Empty flags can mean no such page or a page with no option set; the matching availability
    // method tells the two apart.
    return entry ? PageTemplateOptionFlags::fromInt(entry->options) : PageTemplateOptionFlags();
}

bool Space::isSceneRecallAvailable() const
{
    return firstOfKind(PageTemplateType::SceneRecall) != nullptr;
}

PageTemplateOptionFlags Space::getSceneRecallOptions() const
{
    return optionsOf(PageTemplateType::SceneRecall);
}

bool Space::isIntensityMasterAvailable() const
{
    return firstOfKind(PageTemplateType::IntensityMaster) != nullptr;
}

PageTemplateOptionFlags Space::getIntensityMasterOptions() const
{
    return optionsOf(PageTemplateType::IntensityMaster);
}

bool Space::isIntensityOverrideAvailable() const
{
    return firstOfKind(PageTemplateType::IntensityOverride) != nullptr;
}

PageTemplateOptionFlags Space::getIntensityOverrideOptions() const
{
    return optionsOf(PageTemplateType::IntensityOverride);
}

bool Space::isColourTemperatureOverrideAvailable() const
{
    return firstOfKind(PageTemplateType::ColourTemperatureOverride) != nullptr;
}

PageTemplateOptionFlags Space::getColourTemperatureOverrideOptions() const
{
    return optionsOf(PageTemplateType::ColourTemperatureOverride);
}

bool Space::isColourOverrideAvailable() const
{
    return firstOfKind(PageTemplateType::ColourOverride) != nullptr;
}

PageTemplateOptionFlags Space::getColourOverrideOptions() const
{
    return optionsOf(PageTemplateType::ColourOverride);
}

// Looks at the five fixture kinds only; an entry of a project kind, such as Tags, does not count.
bool Space::hasAnyPageTemplate() const
{
    return isSceneRecallAvailable() || isIntensityMasterAvailable() || isIntensityOverrideAvailable() ||
           isColourTemperatureOverrideAvailable() || isColourOverrideAvailable();
}

bool Space::hasParent() const
{
    // Turns false once the parent is destroyed, even if the space was made with one.
    return !m_parent.expired();
}

SpaceId Space::getParentSpaceId() const
{
    const auto parent = m_parent.lock();
    return parent ? parent->getSpaceId() : NoId;
}

std::vector<int> Space::getSiblingSpaces() const
{
    // The parent's children include this space: with children 4, 6 and 9, asking 6 gives all
    // three. Without a parent the space stands alone in the list, so a caller still finds it
    // there.
    if (const auto parent = m_parent.lock())
        return parent->getChildSpaces();
    return {static_cast<int>(getSpaceId())};
}

void Space::setIntensityMaster(double level)
{
    // With no comms interface the value is dropped, not kept for later; the three override setters
    // below do the same.
    if (m_comms)
        m_comms->setSpaceIntensityMaster(getSpaceId(), level);
}

void Space::setIntensityOverride(double intensity)
{
    if (m_comms)
        m_comms->setSpaceIntensityOverride(getSpaceId(), intensity);
}

void Space::setColourOverride(double intensity, const QColor& colour)
{
    if (m_comms)
        m_comms->setSpaceColourOverride(getSpaceId(), intensity, colour);
}

void Space::setColourTemperatureOverride(double intensity, double temperature)
{
    if (m_comms)
        m_comms->setSpaceColourTemperatureOverride(getSpaceId(), intensity, temperature);
}

// Passing false clears the three overrides and leaves the intensity master as it stands.
void Space::resetOverrides(bool includingMaster)
{
    if (includingMaster)
        m_intensityMaster->reset();
    m_intensityOverride->reset();
    m_colourOverride->reset();
    m_colourTemperatureOverride->reset();
}

} // namespace Touch
