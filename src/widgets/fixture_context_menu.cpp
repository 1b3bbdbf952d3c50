#include "widgets/fixture_context_menu.h"

#include "archive/typed_access.h"
#include "model/programming/fixture_instance.h"
#include "pellin_widgets/property/abstract_property_model.h"

#include <QAction>

#include <initializer_list>

namespace {

// Action indices of the fixture properties, a separator between groups:
// removing, copying and combining, grouping, aligning, distributing,
// reflecting, the editors.
const std::initializer_list<std::initializer_list<int>> MenuGroups = {
    {17, 0, 19}, {1, 2}, {3, 4}, {5, 6, 7, 8, 9, 10, 11, 12}, {13, 14}, {15, 16}, {18, 20},
};

} // namespace

FixtureContextMenu::FixtureContextMenu(const AbstractPropertyModel& fixtures, std::uint32_t instanceId,
                                       QWidget* parent)
    : QMenu(parent), m_fixtures(&fixtures)
{
    const auto instance = Archive::findObject<FixtureInstance>(instanceId);
    const unsigned fixtureId = instance ? unsigned(instance->getFixtureId()) : 0xFFFFFFFFu;
    if (QAction* combine = fixtures.action(2))
        combine->setData(fixtureId);
    for (const int index : {11, 12}) {
        if (QAction* align = fixtures.action(index))
            align->setData(unsigned(instanceId));
    }
    for (const auto& group : MenuGroups) {
        if (!actions().isEmpty())
            addSeparator();
        for (const int index : group) {
            if (QAction* action = fixtures.action(index))
                addAction(action);
        }
    }
}

FixtureContextMenu::~FixtureContextMenu()
{
    // The object under the mouse counts only for this menu: the panel's
    // buttons act on the selection. A triggered action has run by now.
    if (!m_fixtures)
        return;
    for (const int index : {2, 11, 12}) {
        if (QAction* action = m_fixtures->action(index))
            action->setData(QVariant());
    }
}
