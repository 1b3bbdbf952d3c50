/*
 * Wraps a shared runtime group and its overrides for QML. Reads go straight to the group or the
 * intensity override, with a fallback when there is none, and intensity writes go to the override,
 * whose change signal is relayed as the wrapper's own.
 */
#include "touch/v1/qml_group.h"

#include "touch/remote_intensity_override.h"
#include "touch/touch_group.h"
#include "touch/v1/qml_conversions.h"

namespace Touch::V1 {

QmlGroup::QmlGroup(QObject* parent)
    : QmlGroup(nullptr, nullptr, nullptr, nullptr, parent)
{
}

// The wrapper shares the group but holds the intensity override as a plain pointer, so that object
// must outlive it. Members are destroyed in reverse order, so the colour wrappers go before this
// share of the group is released.
QmlGroup::QmlGroup(std::shared_ptr<Touch::Group> group, Touch::RemoteIntensityOverride* intensityOverride,
                   Touch::RemoteColourOverride* colourOverride,
                   Touch::RemoteColourTemperatureOverride* colourTemperatureOverride, QObject* parent)
    : QObject(parent)
    , m_group(std::move(group))
    , m_intensityOverride(intensityOverride)
    , m_colourOverride(colourOverride, nullptr)
    , m_colourTemperatureOverride(colourTemperatureOverride, nullptr)
{
    // Both objects are members and die with this one, so nothing else may delete them.
    setProgramOwnership(&m_colourOverride);
    setProgramOwnership(&m_colourTemperatureOverride);
    if (m_intensityOverride)
        connect(m_intensityOverride, &Touch::RemoteIntensityOverride::valueChanged, this,
                &QmlGroup::intensityOverrideChanged);
}

QmlGroup::~QmlGroup() = default;

uint QmlGroup::groupId() const
{
    // A wrapper without a group answers NoId, so callers need no null check of their own.
    return m_group ? m_group->getGroupId() : NoId;
}

uint QmlGroup::userNumber() const
{
    return m_group ? m_group->getUserNumber() : NoId;
}

QString QmlGroup::name() const
{
    return m_group ? m_group->getName() : QString();
}

uint QmlGroup::parentSpace() const
{
    return m_group ? m_group->getParentSpaceId() : NoId;
}

bool QmlGroup::isIntensityOverrideAvailable() const
{
    return m_group && m_group->isIntensityOverrideAvailable();
}

bool QmlGroup::isColourTemperatureOverrideAvailable() const
{
    return m_group && m_group->isColourTemperatureOverrideAvailable();
}

bool QmlGroup::isColourOverrideAvailable() const
{
    return m_group && m_group->isColourOverrideAvailable();
}

bool QmlGroup::hasAnyPageTemplate() const
{
    return m_group && m_group->hasAnyPageTemplate();
}

double QmlGroup::intensityOverride() const
{
    return m_intensityOverride ? m_intensityOverride->value() : Touch::RemoteIntensityOverride::None;
}

void QmlGroup::setIntensityOverride(double value)
{
    // Emits nothing here; a theme hears of the change through the override's valueChanged,
    // connected in the constructor.
    if (m_intensityOverride)
        m_intensityOverride->setLocalValue(value);
}

} // namespace Touch::V1
