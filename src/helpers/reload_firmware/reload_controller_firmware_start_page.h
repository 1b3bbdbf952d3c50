#pragma once

// The first step of "Reload Firmware" for the project's controller: whether
// the firmware the program ships can be sent to it now, and if not why (no
// controller assigned, offline, known only through the Remote Site, security
// not initialised, on another network, busy with a transfer, the bundle not
// installed or damaged), with the controller's firmware version beside the
// one the program would install. The bundle is checked against its digest
// once, when the page is built, so that a damaged one is said before any
// log-in is asked for.

#include "helpers/helper_page.h"
#include "node_network/firmware_file.h"

#include <QString>

class FirmwareVersionPanel;
class NodeWatcher;
class VeskoHeaderLabel;

class ReloadControllerFirmwareStartPage : public HelperPage
{
    Q_OBJECT

public:
    ReloadControllerFirmwareStartPage(HelperWidget& helper, NodeWatcher& watcher, const QString& firmwarePath);

    void retranslate() override;
    bool isComplete() const override;
    void styleChanged() override;

    bool firmwareFound() const { return m_firmware != FirmwareFile::State::Missing; }
    FirmwareFile::State firmwareState() const { return m_firmware; }
    VeskoHeaderLabel* header() const { return m_header; }
    FirmwareVersionPanel* versions() const { return m_versions; }

private:
    void updateTexts();
    QString subtitle() const;

    NodeWatcher& m_watcher;
    const FirmwareFile::State m_firmware;
    VeskoHeaderLabel* m_header;
    FirmwareVersionPanel* m_versions;
};
