#pragma once

// The last step of the touch-station helper: how a touch station protects
// and exposes its settings (unlock code, settings shortcut, wake on
// proximity) and which page it opens with. Stations that are not wall touch
// panels have none of the settings, only the default page.

#include "helpers/helper_page.h"

class FixturePageModel;
class InformationPopupButton;
class PageModelCoordinator;
class QLabel;
class SelectDefaultPageWidget;
class SwitchControl;
class TouchStationAccessCodeWidget;
class TouchStationPropertyModel;
class VeskoTitleLabel;

class StationSettingsPage : public HelperPage
{
    Q_OBJECT

public:
    StationSettingsPage(HelperWidget& helper, TouchStationPropertyModel& model, PageModelCoordinator& pages,
                        const FixturePageModel* objects);
    ~StationSettingsPage() override;

    bool isComplete() const override;
    void onActivated() override;
    void retranslate() override;
    // Hands what is typed but not yet handed on (a code whose field still
    // has the focus) to the model.
    void writePending();

    TouchStationAccessCodeWidget* accessCode() const { return m_accessCode; }
    SwitchControl* shortcutSwitch() const { return m_shortcut; }
    SwitchControl* wakeSwitch() const { return m_wake; }
    SelectDefaultPageWidget* defaultPage() const { return m_defaultPage; }
    QWidget* accessCodeContainer() const { return m_accessContainer; }
    QWidget* shortcutContainer() const { return m_shortcutContainer; }

private:
    QWidget* buildAccessContainer();
    QWidget* buildShortcutContainer();
    void showClassSettings();
    void onModelValue(unsigned id, const QVariant& value);

    TouchStationPropertyModel& m_model;
    VeskoTitleLabel* m_title;
    TouchStationAccessCodeWidget* m_accessCode;
    QLabel* m_question;
    InformationPopupButton* m_information;
    SwitchControl* m_shortcut;
    QLabel* m_wakeQuestion;
    SwitchControl* m_wake;
    SelectDefaultPageWidget* m_defaultPage;
    QWidget* m_accessContainer = nullptr;
    QWidget* m_shortcutContainer = nullptr;
};
