#pragma once

// The intensity master of a space on a touch panel: 1.0 when nothing is set.
// The user's change goes to the space; the controller's report comes back.

#include "touch/remote_fixture_property.h"

#include <QObject>

namespace Touch {

class RemoteIntensityMaster : public QObject, public RemoteFixtureProperty<double>
{
    Q_OBJECT

public:
    static constexpr double None = 1.0;

    explicit RemoteIntensityMaster(FixtureContainer& target, QObject* parent = nullptr);
    ~RemoteIntensityMaster() override;

signals:
    void valueChanged(double value);

protected:
    void send(const double& value) override;
    void announce(const double& value) override { emit valueChanged(value); }
};

} // namespace Touch
