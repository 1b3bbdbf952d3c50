#pragma once

// The controller list of the assignment helper: the discovered controllers
// with the assignment's choice checked ("Change controller", or "No ...s
// online" while none is found); the choice's state changes re-ask the
// helper's buttons. Once a Remote Site connection was committed a line says
// that it is in the project already: leaving the helper by Cancel keeps it.
// A project without a unit, once the list shows exactly one, has that one
// checked for the user (once: a unit the user unchecked stays unchecked).
// Commit is offered only for a choice it would assign; otherwise the page
// says why beside it: nothing listed yet (and what is still looked for, or
// the address at which a unit answered without saying which it is), none
// checked, or the one checked already the project's.

#include "helpers/discovered_controller_helper_page.h"

class AssignControllerHelperModel;
class QLabel;

class AssignControllerHelperPage : public DiscoveredControllerHelperPage
{
    Q_OBJECT

public:
    AssignControllerHelperPage(HelperWidget& helper, NodeController& nodes, NodeBeacon& beacon,
                               QAbstractItemModel& devices, AssignControllerHelperModel& model);
    ~AssignControllerHelperPage() override;

    // Not while Commit would assign nothing, nor while the checked unit
    // cannot be judged or reached: it is offline (its session closed), it
    // has not reported its capacity yet, or the address it was found at was
    // discarded.
    bool isComplete() const override;
    // Why Commit would assign nothing now, in words; empty when it would
    // assign the checked unit.
    QString nothingToAssign() const;
    QString incompleteReason() const override;
    void updateTitle() override;
    void retranslate() override;
    void onActivated() override;

    QLabel* savedSiteLabel() const { return m_savedSite; }

private:
    void checkSoleUnit();

    AssignControllerHelperModel& m_model;
    QLabel* m_savedSite = nullptr;
    bool m_soleUnitChecked = false;
    // The page came with no unit listed, so the focus went past the empty
    // list; the first unit to arrive takes it there.
    bool m_focusWaitsForList = false;
};
