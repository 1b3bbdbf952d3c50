#include "touch/remote_intensity_master.h"

#include "touch/fixture_container.h"

namespace Touch {

RemoteIntensityMaster::RemoteIntensityMaster(FixtureContainer& target, QObject* parent)
    : QObject(parent)
    , RemoteFixtureProperty<double>(target, None, None)
{
    connect(&m_value, &ValueChangeEmitter::valueChanged, this, [this] {
        if (m_value.isLocalChange())
            m_target.setIntensityMaster(m_value.value());
        emit valueChanged(m_value.value());
    });
}

RemoteIntensityMaster::~RemoteIntensityMaster() = default;

} // namespace Touch
