#pragma once

// "Upload project": loads the open project into the project's controller.
// The start page says whether an upload is possible; a controller not yet
// prepared is prepared first; a clock more than an hour off is set or, at
// the user's word, ignored; the login follows when needed; the upload runs
// over the controller's session or through the Remote Site; the result page
// offers a retry with the same file.

#include "helpers/helper_widget.h"
#include "helpers/upload_project/upload_project_services.h"
#include "model/output/node_key.h"
#include "node_network/node_editor.h"

#include <QString>
#include <QVariant>

#include <cstdint>

class CloudUploadSettingsPage;
class ConfirmRemoveOverridesPage;
class IncorrectClockPage;
class NodeLoginPage;
class PrepareControllerHelperModule;
class SetNodeClockPage;
class UploadProjectFinishPage;
class UploadProjectProgressPage;
class UploadProjectStartPage;
class WaitForPredicatePage;

class UploadProjectHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId {
        StartPage = 0,
        ClockPage = 1,
        LoginPage = 2,
        SetClockPage = 3,
        WaitPage = 4,
        CloudSettingsPage = 5,
        OverridesPage = 6,
        ProgressPage = 7,
        FinishPage = 8,
    };
    // A controller clock this far from the computer's still counts as right.
    static constexpr std::int64_t ClockToleranceSeconds = 3600;
    // The hardware type of the edition's controller.
    static constexpr std::uint8_t ControllerType = 7;

    // serialNumber: of the unit assigned to the project's controller; empty
    // when none is assigned.
    UploadProjectHelper(const UploadProjectServices& services, const QString& serialNumber,
                        QWidget* parent = nullptr);
    ~UploadProjectHelper() override;

    bool start() override;
    void retranslate() override;
    // Set-clock page's Finish: sends the time, then waits for the controller
    // to report a different clock. Keeps the helper open.
    bool verifyClockChange();

    bool isClockCorrect() const;
    bool ignoresClock() const { return m_ignoreClock; }
    NodeEditor& editor() { return m_editor; }
    UploadProjectStartPage* startPage() const { return m_start; }
    PrepareControllerHelperModule* prepareModule() const { return m_prepare; }
    IncorrectClockPage* clockPage() const { return m_clock; }
    NodeLoginPage* loginPage() const { return m_login; }
    SetNodeClockPage* setClockPage() const { return m_setClock; }
    WaitForPredicatePage* waitPage() const { return m_wait; }
    CloudUploadSettingsPage* cloudSettingsPage() const { return m_cloudSettings; }
    ConfirmRemoveOverridesPage* overridesPage() const { return m_overrides; }
    UploadProjectProgressPage* progressPage() const { return m_progress; }
    UploadProjectFinishPage* finishPage() const { return m_finish; }

private:
    void createPages();
    void createClockPages();
    void createUploadPages();
    void onStartNext();
    void uploadGate();
    void onModuleNext();
    void onClockChoice(const QVariant& value);
    void onLoggedIn();
    void onClockSet();
    bool backToClockPage();

    UploadProjectServices m_services;
    NodeKey m_key;
    // A child of the helper: the pages read it until they go, and a page
    // going shows the next one; the helper's base deletes the pages, so the
    // editor must outlive this class's members.
    NodeEditor& m_editor;
    bool m_ignoreClock = false;
    UploadProjectStartPage* m_start = nullptr;
    PrepareControllerHelperModule* m_prepare = nullptr;
    IncorrectClockPage* m_clock = nullptr;
    NodeLoginPage* m_login = nullptr;
    SetNodeClockPage* m_setClock = nullptr;
    WaitForPredicatePage* m_wait = nullptr;
    CloudUploadSettingsPage* m_cloudSettings = nullptr;
    ConfirmRemoveOverridesPage* m_overrides = nullptr;
    UploadProjectProgressPage* m_progress = nullptr;
    UploadProjectFinishPage* m_finish = nullptr;
};
