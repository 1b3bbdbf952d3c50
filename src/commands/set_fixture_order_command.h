#pragma once

// Sets the effect order of fixtures: the place of each fixture in the order
// in which effects run across fixtures (the fixture-order editor, the
// fixture properties). Orders outside 1 to 2000, orders a fixture already
// has and fixtures that do not exist leave no entry. Redo and undo exchange
// the orders; each run collects the rebuilds of every timeline playing the
// space of a changed fixture or any space above it, queued once the edit
// has committed. No undo text; never merges.

#include "commands/value_swap_command.h"

#include <cstdint>
#include <map>

class SetFixtureOrderCommand : public ValueSwapCommand
{
public:
    static constexpr std::int32_t FirstOrder = 1;
    static constexpr std::int32_t LastOrder = 2000;

    SetFixtureOrderCommand(const CommandServices& services, const std::map<std::uint32_t, std::int32_t>& orders,
                           QUndoCommand* parent = nullptr);

    bool isValid() const override { return !m_orders.empty(); }
    const std::map<std::uint32_t, std::int32_t>& orders() const { return m_orders; }

protected:
    void swap() override;

private:
    std::map<std::uint32_t, std::int32_t> m_orders;
};
