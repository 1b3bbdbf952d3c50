#pragma once

// The closing step of "Reload Firmware" for the controller: "Upload
// Succeeded" when the transfer ended well and the rebooted controller runs
// the program's firmware; otherwise the reason, or the two versions that
// still differ, with "Retry" (enabled only while the controller is online).

#include "helpers/helper_page.h"

class FirmwareVersionPanel;
class NodeWatcher;
class VeskoHeaderLabel;

class ReloadControllerFirmwareFinishPage : public HelperPage
{
    Q_OBJECT

public:
    ReloadControllerFirmwareFinishPage(HelperWidget& helper, NodeWatcher& watcher);

    void retranslate() override;
    bool isComplete() const override;
    void styleChanged() override;

    // The transfer's result code: 0 success, 1 timed out, 2 connection
    // failed, 3 remote error, 5 cancelled.
    // A failure text given replaces the one the result would say.
    void setResult(int result, const QString& failureText = {});
    int result() const { return m_result; }

    VeskoHeaderLabel* header() const { return m_header; }
    FirmwareVersionPanel* versions() const { return m_versions; }

private:
    void updateTexts();
    bool versionsDiffer() const;

    NodeWatcher& m_watcher;
    int m_result = 3;
    QString m_failureText;
    VeskoHeaderLabel* m_header;
    FirmwareVersionPanel* m_versions;
};
