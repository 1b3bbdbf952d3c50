#include "touch/remote_intensity_override.h"

#include "touch/fixture_container.h"

namespace Touch {

RemoteIntensityOverride::RemoteIntensityOverride(FixtureContainer& target, QObject* parent)
    : QObject(parent)
    , RemoteFixtureProperty<double>(target, None, None)
{
    connect(&m_value, &ValueChangeEmitter::valueChanged, this, [this] {
        if (m_value.isLocalChange())
            m_target.setIntensityOverride(m_value.value());
        emit valueChanged(m_value.value());
    });
}

RemoteIntensityOverride::~RemoteIntensityOverride() = default;

} // namespace Touch
