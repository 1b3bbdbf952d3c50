#pragma once

// The touch-station helper's options of the Welcome page: what each of its
// two zones shows. Edits go to the page coordinator, which keeps them with
// the stations' pages until the helper finishes. A station that cannot show
// the time loses the "Text and time" choice.

#include "helpers/helper_page.h"

class DialogService;
class PageModelCoordinator;
class QLabel;
class TouchStationPropertyModel;
class VeskoHeaderLabel;
class WelcomeZoneEditWidget;

class WelcomeOptionsPage : public HelperPage
{
    Q_OBJECT

public:
    WelcomeOptionsPage(HelperWidget& helper, PageModelCoordinator& pages, TouchStationPropertyModel& model,
                       DialogService& dialogs);
    ~WelcomeOptionsPage() override;

    void retranslate() override;
    void onActivated() override;

    WelcomeZoneEditWidget* zone(int index) const { return index == 0 ? m_zoneA : m_zoneB; }

private:
    void onZoneEdited(int index);

    PageModelCoordinator& m_pages;
    TouchStationPropertyModel& m_model;
    VeskoHeaderLabel* m_header;
    QLabel* m_questionA;
    QLabel* m_questionB;
    WelcomeZoneEditWidget* m_zoneA;
    WelcomeZoneEditWidget* m_zoneB;
};
