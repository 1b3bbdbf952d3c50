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

// A strategy that keeps the unit itself, for widgets used outside a project.
class DefaultLengthStrategy : public LengthStrategy
{
    Q_OBJECT
public:
    explicit DefaultLengthStrategy(LengthUnit unit = LengthUnit::Millimeters, QObject* parent = nullptr);

    LengthUnit getUnit() const override;
    // Stores the unit; emits unitChanged() and returns true only when it differs.
    bool setUnit(LengthUnit unit) override;
    int getDecimalPlaces() const override;
    QString getSuffix() const override;

private:
    LengthUnit m_unit;
};

} // namespace Pellin
