#pragma once

// The controller list of the assignment helper: the discovered controllers
// with the assignment's choice checked ("Change controller", or "No ...s
// online" while none is found); the choice's state changes re-ask the
// helper's buttons. Once a Remote Site connection was committed a line says
// that it is in the project already: leaving the helper by Cancel keeps it.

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

    void updateTitle() override;
    void retranslate() override;

    QLabel* savedSiteLabel() const { return m_savedSite; }

private:
    AssignControllerHelperModel& m_model;
    QLabel* m_savedSite = nullptr;
};
