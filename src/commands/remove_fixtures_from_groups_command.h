#pragma once

// Takes fixtures out of the space groups that hold them ("Remove fixtures
// from groups"): the fixture properties offer it for the selected fixtures.
// One command covers every space group the fixtures are in; user groups,
// built-in groups and model default groups are not touched. A fixture that
// stands for one element of a multi-element fixture is a member under its
// element key and is found under it. What to take out is worked out when
// the command is made, from the committed groups, in ascending group id and
// fixture id; the first redo removes it, and every later run swaps the
// archive states, so undo puts each key back where it stood. The timelines
// playing a changed group, or a group holding it, are rebuilt, and the
// group's fixture sampler is sampled again.

#include "commands/undo_data_command.h"
#include "model/core/fix_or_group_key.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <map>
#include <vector>

class RemoveFixturesFromGroupsCommand : public UndoDataCommand
{
public:
    // Group id to the keys it loses, in the order the fixtures were found.
    using Removals = std::map<std::uint32_t, std::vector<FixOrGroupKey>>;

    RemoveFixturesFromGroupsCommand(const CommandServices& services, const Pellin::Bitvector& fixtures,
                                    QUndoCommand* parent = nullptr);

    // None of the fixtures is in a space group: invalid, without a message.
    bool isValid() const override { return !m_removals.empty(); }

    const Removals& removals() const { return m_removals; }

protected:
    void edit(TimelineBuilder::Operations& operations) override;
    void replayed(TimelineBuilder::Operations& operations) override;

private:
    Removals m_removals;
};
