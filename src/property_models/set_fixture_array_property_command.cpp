/*
 * An undo step that trades values with the fixture-array model. The command starts with the new
 * values; the first swap() puts them into the model and keeps what they replaced, so the next
 * swap() reverses it. The single-property constructor delegates to the map one and then narrows
 * the text.
 */
#include "property_models/set_fixture_array_property_command.h"

#include "commands/mergeable_command_id.h"
#include "plan/geometry/fixture_array_rules.h"
#include "property_models/fixture_array_property_target.h"

#include <QCoreApplication>

SetFixtureArrayPropertyCommand::SetFixtureArrayPropertyCommand(unsigned propertyId, const QVariant& value,
                                                               FixtureArrayPropertyTarget& model)
    : SetFixtureArrayPropertyCommand(std::map<unsigned, QVariant>{{propertyId, value}}, model)
{
    setText(QCoreApplication::translate("QObject", "Set array property: %1")
                .arg(FixtureArrayPropertyTarget::propertyName(propertyId)));
}

SetFixtureArrayPropertyCommand::SetFixtureArrayPropertyCommand(const std::map<unsigned, QVariant>& values,
                                                               FixtureArrayPropertyTarget& model)
    : GenericCommand(
        QCoreApplication::translate("QObject", "Set array property values"), [this] { swap(); }, [this] { swap(); })
    , m_values(values)
    , m_guard(&model)
    , m_model(&model)
{
}

// One entry that both differs and passes the rules is enough, even if others in the map don't.
bool SetFixtureArrayPropertyCommand::isValid() const
{
    if (!m_guard)
        return false;
    for (const auto& [id, value] : m_values) {
        if (value != m_model->value(id) && FixtureArrayRules::isValidValue(*m_model, id, value))
            return true;
    }
    return false;
}

int SetFixtureArrayPropertyCommand::id() const
{
    return Commands::mergeableCommandId<SetFixtureArrayPropertyCommand>();
}

// The sizes are compared first because std::equal reads as many entries from the other map as this
// one has.
bool SetFixtureArrayPropertyCommand::mergeWith(const QUndoCommand* other)
{
    const auto* same = dynamic_cast<const SetFixtureArrayPropertyCommand*>(other);
    return same && same->m_values.size() == m_values.size()
           && std::equal(m_values.begin(), m_values.end(), same->m_values.begin(),
                         [](const auto& a, const auto& b) { return a.first == b.first; });
}

// The old values must be read before applyChanges() overwrites them. With 4 in the model and 6
// here, redo leaves 6 and 4, undo 4 and 6 again.
void SetFixtureArrayPropertyCommand::swap()
{
    if (!m_guard)
        return;
    std::map<unsigned, QVariant> current;
    for (const auto& entry : m_values)
        current[entry.first] = m_model->value(entry.first);
    m_model->applyChanges(m_values);
    m_values = std::move(current);
}
