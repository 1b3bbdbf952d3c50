#pragma once

// The controller's clock settings: a small menu that leads to setting its
// date and time (its current time as the item's second line, advancing every
// half second while shown without asking the controller) and to its
// time-server settings (whether SNTP is on).

#include "helpers/helper_menu_page.h"

class ConfigureControllerHelperModel;
class QTimer;

class ConfigureControllerClockPage : public HelperMenuPage
{
    Q_OBJECT

public:
    static constexpr int SetClockItem = 12;
    static constexpr int SntpItem = 14;
    static constexpr int ClockRefreshMs = 500;

    ConfigureControllerClockPage(HelperWidget& helper, ConfigureControllerHelperModel& model);

    void retranslate() override;
    QTimer* clockTimer() const { return m_timer; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void updateSntpDescription();
    void refreshClock();

    ConfigureControllerHelperModel& m_model;
    QTimer* m_timer;
};
