#pragma once

// The application's length strategy, bound to the open project's plan units;
// without a unit (no project) lengths show in centimetres.

#include "pellin_core/length_strategy.h"

class VeskoLengthStrategy : public Pellin::LengthStrategy
{
    Q_OBJECT

public:
    explicit VeskoLengthStrategy(Pellin::LengthUnit unit = Pellin::LengthUnit::None);

    // Centimetres while the unit is none.
    Pellin::LengthUnit getUnit() const override;
    // False, and no signal, when the unit is the stored one.
    bool setUnit(Pellin::LengthUnit unit) override;
    // From the stored unit: 0 and a null suffix while it is none.
    int getDecimalPlaces() const override;
    QString getSuffix() const override;

private:
    Pellin::LengthUnit m_unit;
};
