#pragma once

// A power-supply library that knows no model: for conversions whose
// projects hold no power supplies of retired types.

#include "upgrade/layout_upgrade.h"

#include <QString>

#include <optional>

namespace UpgradeTest {

class NoModels : public LegacyUpgrade::PowerSupplyModels
{
public:
    std::optional<QString> modelIdentifier(const QString&) const override { return std::nullopt; }
};

} // namespace UpgradeTest
