#pragma once

// "Reload Firmware" for the project's controller: says whether the firmware
// the program ships can be sent, asks for a login when the controller needs
// one, sends the bundle, then waits for the controller to reboot (it
// announces itself again) before showing the outcome with both versions.
// The user may close the helper on the wait page without waiting; after a
// failure "Retry" sends the bundle again.

#include "helpers/helper_widget.h"

#include <QString>

class NodeController;
class NodeLoginPage;
class NodeWatcher;
class ReloadControllerFirmwareFinishPage;
class ReloadControllerFirmwareStartPage;
class ReloadFirmwarePage;
class WaitForPredicatePage;

class ReloadControllerFirmwareHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId { StartPage = 0, LoginPage = 1, ReloadPage = 2, WaitPage = 3, FinishPage = 4 };
    static constexpr std::uint8_t ControllerType = 7;

    // serialNumber: of the unit assigned to the project's controller, empty
    // when none is.
    ReloadControllerFirmwareHelper(NodeController& nodes, const QString& serialNumber, QWidget* parent = nullptr);
    ~ReloadControllerFirmwareHelper() override;

    void retranslate() override;
    void defaultNext(HelperPageId id) override;
    bool start() override;

    // Waits on the wait page until the controller announces itself after
    // this moment.
    void waitForReboot();

    NodeWatcher& watcher() const { return m_watcher; }
    ReloadControllerFirmwareStartPage* startPage() const { return m_start; }
    NodeLoginPage* loginPage() const { return m_login; }
    ReloadFirmwarePage* reloadPage() const { return m_reload; }
    WaitForPredicatePage* waitPage() const { return m_wait; }
    ReloadControllerFirmwareFinishPage* finishPage() const { return m_finish; }

private:
    void createPages();
    void onReloadComplete();

    NodeController& m_nodes;
    // A child of the helper made after the base's page stack: the pages, which
    // read it until they go, are deleted first.
    NodeWatcher& m_watcher;
    ReloadControllerFirmwareStartPage* m_start = nullptr;
    NodeLoginPage* m_login = nullptr;
    ReloadFirmwarePage* m_reload = nullptr;
    WaitForPredicatePage* m_wait = nullptr;
    ReloadControllerFirmwareFinishPage* m_finish = nullptr;
};
