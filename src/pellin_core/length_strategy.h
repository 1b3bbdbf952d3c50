#pragma once

#include <QObject>
#include <QString>

#include "pellin_core/length_unit.h"

namespace Pellin {



// How widgets and the plan learn the current length unit and hear when it
// changes. The application binds one to the project's plan units.
class LengthStrategy : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~LengthStrategy() override = default;

    virtual LengthUnit getUnit() const = 0;
    virtual bool setUnit(LengthUnit unit) = 0;
    virtual int getDecimalPlaces() const = 0;
    virtual QString getSuffix() const = 0;

signals:
    void unitChanged();
};

} // namespace Pellin
