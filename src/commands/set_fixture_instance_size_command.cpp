#include "commands/set_fixture_instance_size_command.h"

#include "appengine/usage_tracker/record_lookup.h"
#include "archive/typed_access.h"
#include "model/core/space.h"
#include "commands/fixture_samplers.h"
#include "commands/mergeable_command_id.h"
#include "model/programming/fixture_instance.h"

#include <QCoreApplication>

namespace {

bool fits(const std::optional<std::int32_t>& size)
{
    return !size || (*size >= 0 && *size <= SetFixtureInstanceSizeCommand::MaximumSize);
}

} // namespace

SetFixtureInstanceSizeCommand::SetFixtureInstanceSizeCommand(const CommandServices& services,
                                                             const Pellin::Bitvector& instances,
                                                             std::optional<std::int32_t> width,
                                                             std::optional<std::int32_t> height, QUndoCommand* parent)
    : ValueSwapCommand(QCoreApplication::translate("SetFixtureInstanceSizeCommand", "Set Fixture Size"), services,
                       parent)
    , m_spaces(UsageTracker::Lookup::arrayBits(Space::_getArrayId()))
{
    if (!fits(width) || !fits(height)) {
        m_refused = true;
        return;
    }
    for (auto bit = instances.find_first(); bit != Pellin::Bitvector::npos; bit = instances.find_next(bit)) {
        const auto id = static_cast<std::uint32_t>(bit);
        const auto instance = Archive::findCommittedObject<FixtureInstance>(id);
        if (!instance)
            continue;
        const std::pair<std::uint16_t, std::uint16_t> current{instance->getWidth(), instance->getHeight()};
        const std::pair<std::uint16_t, std::uint16_t> next{width ? std::uint16_t(*width) : current.first,
                                                           height ? std::uint16_t(*height) : current.second};
        if (next == current)
            continue;
        m_sizes[id] = next;
        Pellin::safeBitvectorSet(m_spaces, instance->getLocation().spaceId, false);
    }
}

int SetFixtureInstanceSizeCommand::id() const
{
    return Commands::mergeableCommandId<SetFixtureInstanceSizeCommand>();
}

bool SetFixtureInstanceSizeCommand::mergeNext(const QUndoCommand* other)
{
    const auto* same = dynamic_cast<const SetFixtureInstanceSizeCommand*>(other);
    return same && same->id() == id() && same->m_sizes.size() == m_sizes.size()
           && std::equal(m_sizes.begin(), m_sizes.end(), same->m_sizes.begin(),
                         [](const auto& a, const auto& b) { return a.first == b.first; });
}

void SetFixtureInstanceSizeCommand::swap()
{
    for (auto& [id, size] : m_sizes) {
        const auto instance = Archive::editObject<FixtureInstance>(id);
        if (!instance)
            continue;
        const std::pair<std::uint16_t, std::uint16_t> previous{instance->getWidth(), instance->getHeight()};
        instance->setWidth(size.first);
        instance->setHeight(size.second);
        size = previous;
    }
    FixtureSamplers::refreshForSpaces(m_spaces, collected());
}
