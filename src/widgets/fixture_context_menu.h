#pragma once

// The context menu of fixtures, on the plan and in the browser's fixture
// list: the fixture properties' actions in groups. On the plan it also
// offers "Combine" into the clicked fixture, the spaces the selected
// instances may move to ("Change space") and the alignments, among them
// "Align with this" the clicked instance. The clicked fixture and instance
// ride in the data of "Combine" (action 2) and the two "Align with this"
// actions (11 and 12) while the menu exists; its destructor sets them back to
// an invalid QVariant, so that the panel's buttons act on the selection.

#include "pellin_widgets/transient_menu.h"

#include <QPointer>

class FixturePropertyModel;

class FixtureContextMenu : public TransientMenu
{
    Q_OBJECT

public:
    // fromList: the browser's list asks (the instance id is then -1); the
    // plan passes its fixture's and instance's ids.
    FixtureContextMenu(FixturePropertyModel& fixtures, bool fromList, int fixtureId, int fixtureInstanceId,
                       QWidget* parent = nullptr);
    ~FixtureContextMenu() override;

    // The "Change space" submenu; null in the browser's form.
    QMenu* changeSpaceMenu() const { return m_changeSpace; }

private:
    void addChangeSpaceMenu();

    QPointer<FixturePropertyModel> m_fixtures;
    QMenu* m_changeSpace = nullptr;
};
