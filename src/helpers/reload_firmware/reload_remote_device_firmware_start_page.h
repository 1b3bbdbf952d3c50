#pragma once

// The first step of "Reload Firmware" for a remote device: whether the
// firmware the program ships for its type can be sent to the chosen unit
// now, and if not why (no unit chosen, offline, on another network, busy
// with a transfer, no bundle for the type or a damaged one). The bundle is
// checked against its digest once, when the page is built.

#include "helpers/helper_page.h"
#include "node_network/firmware_file.h"

#include <QString>

class NodeWatcher;
class VeskoHeaderLabel;

class ReloadRemoteDeviceFirmwareStartPage : public HelperPage
{
    Q_OBJECT

public:
    ReloadRemoteDeviceFirmwareStartPage(HelperWidget& helper, NodeWatcher& watcher, const QString& firmwarePath);

    void retranslate() override;
    bool isComplete() const override;

    bool firmwareFound() const { return m_firmware != FirmwareFile::State::Missing; }
    FirmwareFile::State firmwareState() const { return m_firmware; }
    VeskoHeaderLabel* header() const { return m_header; }

private:
    void updateTexts();
    QString subtitle() const;

    NodeWatcher& m_watcher;
    const FirmwareFile::State m_firmware;
    VeskoHeaderLabel* m_header;
};
