#pragma once

// "Reload Firmware" for a remote device of the project: the unit of its own
// serial number, or for a bus device the unit the user picks among those of
// its type and number found on the network; then whether the firmware the
// program ships for the type can be sent, the transfer and its outcome, with
// "Retry" after a failure. Remote devices need no login and the helper does
// not wait for them to restart.

#include "helpers/helper_widget.h"

#include <cstdint>

class NodeController;
class NodeWatcher;
class QAbstractItemModel;
class ReloadFirmwarePage;
class ReloadRemoteDeviceFirmwareStartPage;
class SelectRemoteDevicePage;
class UploadFinishedPage;
class NodeKey;

class ReloadRemoteDeviceFirmwareHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId { SelectPage = 0, StartPage = 1, ReloadPage = 2, FinishedPage = 3 };

    // devices: the discovered-devices model; deviceId: a remote device of
    // the current project.
    ReloadRemoteDeviceFirmwareHelper(NodeController& nodes, QAbstractItemModel& devices, std::uint32_t deviceId,
                                     QWidget* parent = nullptr);
    ~ReloadRemoteDeviceFirmwareHelper() override;

    void retranslate() override;
    bool start() override;
    void defaultNext(HelperPageId id) override;

    NodeWatcher& watcher() const { return m_watcher; }
    SelectRemoteDevicePage* selectPage() const { return m_select; }
    ReloadRemoteDeviceFirmwareStartPage* startPage() const { return m_start; }
    ReloadFirmwarePage* reloadPage() const { return m_reload; }
    UploadFinishedPage* finishedPage() const { return m_finished; }

private:
    void choose(const NodeKey& key);

    // A child of the helper made after the base's page stack: the pages, which
    // read it until they go, are deleted first.
    NodeWatcher& m_watcher;
    std::uint8_t m_type = 255;
    bool m_serialIdentified = false;
    SelectRemoteDevicePage* m_select = nullptr;
    ReloadRemoteDeviceFirmwareStartPage* m_start = nullptr;
    ReloadFirmwarePage* m_reload = nullptr;
    UploadFinishedPage* m_finished = nullptr;
};
