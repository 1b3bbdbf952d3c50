#pragma once

// The progress step of a download from a controller: the subclass's title
// and the bytes received so far. It completes when the controller reports
// the transfer's end, never by waiting in a loop; leaving the page, for any
// reason, aborts the transfer.

#include "helpers/abstract_helper_progress_page.h"

class ControllerDownloadModel;

class ControllerDownloadProgressPage : public AbstractHelperProgressPage
{
    Q_OBJECT

public:
    ControllerDownloadProgressPage(HelperWidget& helper, ControllerDownloadModel& download);

    void onActivated() override;
    bool canLeave(HelperLeaveReason reason) override;
    void run(ProgressHandler& handler) override;

protected:
    virtual QString progressTitle() const = 0;
    ControllerDownloadModel& download() const { return m_download; }

private:
    void onFinished();

    ControllerDownloadModel& m_download;
    bool m_running = false;
};
