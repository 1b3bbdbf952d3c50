/*
 * Appends separators and a model's actions to whatever the menu already holds; QMenu takes no
 * ownership, so an action deleted elsewhere disappears from it.
 */
#include "widgets/property_action_entries.h"

#include "pellin_widgets/property/abstract_property_model.h"

#include <QAction>
#include <QMenu>

namespace PropertyActionEntries {

void add(QMenu& menu, const AbstractPropertyModel& model, std::initializer_list<int> entries)
{
    for (const int index : entries) {
        if (index < 0) {
            menu.addSeparator();
            continue;
        }
        if (QAction* action = model.action(index))
            menu.addAction(action);
    }
}

} // namespace PropertyActionEntries
