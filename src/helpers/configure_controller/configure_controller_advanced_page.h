#pragma once

// The controller's advanced settings: its hardware watchdog on or off and
// the level of detail of its log, sent when the user commits. A level the
// list does not know is shown by its number.

#include "helpers/configure_controller/controller_settings_edit_page.h"

class InformationPopupButton;
class QComboBox;
class QLabel;
class SwitchControl;
class VeskoTitleLabel;

class ConfigureControllerAdvancedPage : public ControllerSettingsEditPage
{
    Q_OBJECT

public:
    static constexpr int LevelCount = 6;

    ConfigureControllerAdvancedPage(HelperWidget& helper, NodeEditor& editor);

    void retranslate() override;

    SwitchControl* watchdogSwitch() const { return m_switch; }
    QComboBox* logLevelBox() const { return m_levels; }
    InformationPopupButton* watchdogInformation() const { return m_watchdogInformation; }

protected:
    void loadFields() override;

private:
    void fillLevels(int unknownLevel);

    VeskoTitleLabel* m_title;
    QLabel* m_question;
    InformationPopupButton* m_watchdogInformation;
    SwitchControl* m_switch;
    QLabel* m_levelLabel;
    InformationPopupButton* m_levelInformation;
    QComboBox* m_levels;
};
