#pragma once

// "Log Viewer": the log of one controller as it streams in over the local
// network, with the local date and time of each entry; once logged in, the
// user can delete the log on the controller. The helper follows the
// controller: it shows the log while the controller's connection is ready;
// when the connection is lost it keeps the lines shown and says it waits
// for the controller, which it follows again once it is back, and it
// returns to its start page, which says why, when the controller comes back
// as one whose log cannot be viewed. The
// program shows it as a tool window, so that the log is followed while the
// user works on (uploads, live output, inputs fired).

#include "helpers/controller_log_viewer/controller_log_viewer_helper_model.h"
#include "helpers/helper_widget.h"

#include <QString>

class ControllerLogViewerPage;
class ControllerLogViewerStartPage;
class NodeController;
class NodeLoginPage;

class ControllerLogViewerHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId { StartPage = 0, LogPage = 1, LoginPage = 2 };

    ControllerLogViewerHelper(NodeController& nodes, const QString& serialNumber, QWidget* parent = nullptr);
    ~ControllerLogViewerHelper() override;

    bool start() override;
    void retranslate() override;
    void styleChanged() override;

    ControllerLogViewerHelperModel& model() { return m_model; }
    QString serialNumber() const { return m_model.watcher().nodeKey().getSerialNumber(); }
    ControllerLogViewerStartPage* startPage() const { return m_start; }
    ControllerLogViewerPage* logPage() const { return m_log; }
    NodeLoginPage* loginPage() const { return m_login; }

    // The clear action's question; a yes clears at once when logged in,
    // else leads to the login first.
    void confirmClear();

private:
    void createPages();
    void followController();
    bool mayWaitOnLog() const;
    void onAuthenticated();

    ControllerLogViewerHelperModel m_model;
    ControllerLogViewerStartPage* m_start = nullptr;
    ControllerLogViewerPage* m_log = nullptr;
    NodeLoginPage* m_login = nullptr;
};
