#pragma once

// The hub of "Configure device": a card for the device's network settings
// with their summary ("Automatic" or the address with its prefix length)
// and, for a station with a screen, a card for its display settings with
// theirs (orientation and brightness). The display card is off, with a
// notice saying why, while the device is on another network or runs other
// firmware. The summaries follow both editors.

#include "helpers/helper_page.h"

class CardButton;
class ConfigureRemoteDeviceHelperModel;
class QLabel;
class VeskoTitleLabel;
struct ControllerSettings;
struct DisplaySettings;

class ConfigureRemoteDeviceMenuPage : public HelperPage
{
    Q_OBJECT

public:
    ConfigureRemoteDeviceMenuPage(HelperWidget& helper, ConfigureRemoteDeviceHelperModel& model);

    void retranslate() override;
    void onActivated() override;

    static QString networkSummary(const ControllerSettings& settings);
    // "Invalid settings" for an orientation outside the enumeration or a
    // time-out above a day.
    static QString displaySummary(const DisplaySettings& settings);

    CardButton* networkCard() const { return m_network; }
    // Null for a device without a screen.
    CardButton* displayCard() const { return m_display; }
    QLabel* warning() const { return m_warning; }

signals:
    // The helper's page id the chosen card leads to.
    void pageSelected(int pageId);

private:
    void refresh();
    static void setDescription(CardButton* card, const QString& text);

    ConfigureRemoteDeviceHelperModel& m_model;
    VeskoTitleLabel* m_title;
    CardButton* m_network;
    QLabel* m_warning = nullptr;
    CardButton* m_display = nullptr;
};
