#include "commands/set_fixture_maximum_intensity.h"

#include "archive/typed_access.h"
#include "model/programming/fixture.h"

#include <QCoreApplication>

SetFixtureMaximumIntensity::SetFixtureMaximumIntensity(const CommandServices& services,
                                                       const Pellin::Bitvector& fixtures, std::uint32_t value,
                                                       QUndoCommand* parent)
    : ValueSwapCommand(QCoreApplication::translate("SetFixtureMaximumIntensity", "Set Maximum Intensity For Fixture"),
                       services, parent)
{
    for (auto bit = fixtures.find_first(); bit != Pellin::Bitvector::npos; bit = fixtures.find_next(bit)) {
        const auto id = static_cast<std::uint32_t>(bit);
        const auto fixture = Archive::findCommittedObject<Fixture>(id);
        if (fixture && fixture->getMaxIntensity() != value)
            m_values.emplace_back(id, value);
    }
}

std::uint32_t SetFixtureMaximumIntensity::fromPercent(std::uint32_t percent)
{
    return static_cast<std::uint32_t>((std::uint64_t(percent) * 65536 + 50) / 100);
}

void SetFixtureMaximumIntensity::swap()
{
    for (auto& [id, value] : m_values) {
        const auto fixture = Archive::editObject<Fixture>(id);
        if (!fixture)
            continue;
        const std::uint32_t previous = fixture->getMaxIntensity();
        fixture->setMaxIntensity(value);
        value = previous;
    }
}
