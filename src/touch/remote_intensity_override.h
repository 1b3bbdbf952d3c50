#pragma once

// The intensity override of a space or group on a touch panel: -1 when none
// is set. The user's change goes to the container; the controller's report
// comes back.

#include "touch/remote_fixture_property.h"

#include <QObject>

namespace Touch {

class RemoteIntensityOverride : public QObject, public RemoteFixtureProperty<double>
{
    Q_OBJECT

public:
    static constexpr double None = -1.0;

    explicit RemoteIntensityOverride(FixtureContainer& target, QObject* parent = nullptr);
    ~RemoteIntensityOverride() override;

    // The panel's value: a change is sent, and none (-1, the panel's
    // Release) where nothing is reported is sent too, which the change
    // handler cannot tell from the controller's report of none.
    void setLocalValue(double value);

signals:
    void valueChanged(double value);

protected:
    void send(const double& value) override;
    void announce(const double& value) override { emit valueChanged(value); }
};

} // namespace Touch
