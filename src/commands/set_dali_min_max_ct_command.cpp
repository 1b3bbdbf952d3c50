#include "commands/set_dali_min_max_ct_command.h"

#include "archive/typed_access.h"
#include "commands/mergeable_command_id.h"
#include "model/programming/fixture.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

QString undoText(SetDaliMinMaxCtCommand::Range range)
{
    return range.first == SetDaliMinMaxCtCommand::NotGiven
               ? QCoreApplication::translate("SetDaliMinMaxCtCommand", "Set DALI Maximum Colour Temperature")
               : QCoreApplication::translate("SetDaliMinMaxCtCommand", "Set DALI Minimum Colour Temperature");
}

} // namespace

SetDaliMinMaxCtCommand::SetDaliMinMaxCtCommand(const CommandServices& services, const Pellin::Bitvector& fixtures,
                                               Range range, std::int32_t mergeKey, QUndoCommand* parent)
    : ValueSwapCommand(undoText(range), services, parent)
    , m_mergeKey(mergeKey)
{
    if (range.first == NotGiven && range.second == NotGiven)
        return;
    for (auto bit = fixtures.find_first(); bit != Pellin::Bitvector::npos; bit = fixtures.find_next(bit)) {
        const auto id = static_cast<std::uint32_t>(bit);
        const auto fixture = Archive::findCommittedObject<Fixture>(id);
        if (!fixture)
            continue;
        const DaliFixtureProperties& properties = fixture->getDaliProperties();
        const Range current{properties.minimumColourTemperature, properties.maximumColourTemperature};
        const Range next = range.first != NotGiven
                               ? Range{range.first, std::max(current.second, range.first)}
                               : Range{std::min(current.first, range.second), range.second};
        if (next != current)
            m_ranges[id] = next;
    }
}

int SetDaliMinMaxCtCommand::id() const
{
    return Commands::mergeableCommandId<SetDaliMinMaxCtCommand>();
}

bool SetDaliMinMaxCtCommand::mergeNext(const QUndoCommand* other)
{
    const auto* same = dynamic_cast<const SetDaliMinMaxCtCommand*>(other);
    return same && m_mergeKey != NoMergeKey && same->m_mergeKey == m_mergeKey
           && same->m_ranges.size() == m_ranges.size()
           && std::equal(m_ranges.begin(), m_ranges.end(), same->m_ranges.begin(),
                         [](const auto& a, const auto& b) { return a.first == b.first; });
}

void SetDaliMinMaxCtCommand::swap()
{
    for (auto& [id, range] : m_ranges) {
        const auto fixture = Archive::editObject<Fixture>(id);
        if (!fixture)
            continue;
        DaliFixtureProperties properties = fixture->getDaliProperties();
        const Range previous{properties.minimumColourTemperature, properties.maximumColourTemperature};
        properties.minimumColourTemperature = range.first;
        properties.maximumColourTemperature = range.second;
        fixture->setDaliProperties(properties);
        range = previous;
    }
}
