#pragma once

// The downloaded project is on disk; Finish opens it while "Open the
// project" stays checked.

#include "helpers/helper_page.h"

class DownloadProjectHelperModel;
class QCheckBox;
class VeskoHeaderLabel;

class DownloadProjectSucceededPage : public HelperPage
{
    Q_OBJECT

public:
    DownloadProjectSucceededPage(HelperWidget& helper, DownloadProjectHelperModel& model);

    void retranslate() override;
    void onActivated() override;
    bool canLeave(HelperLeaveReason reason) override;

    QCheckBox* openCheckBox() const { return m_open; }
    VeskoHeaderLabel* header() const { return m_header; }

private:
    DownloadProjectHelperModel& m_model;
    VeskoHeaderLabel* m_header;
    QCheckBox* m_open;
};
