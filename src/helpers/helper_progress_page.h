#pragma once

// The progress step whose work is a function set by its helper (often a
// member of the helper bound to it). Without work it completes as soon as
// it is shown.

#include "helpers/abstract_helper_progress_page.h"

#include <functional>

class HelperProgressPage : public AbstractHelperProgressPage
{
    Q_OBJECT

public:
    explicit HelperProgressPage(HelperWidget& helper);

    void onActivated() override;
    // Sets the cancel flag: the work sees it on its next poll.
    bool canLeave(HelperLeaveReason reason) override;
    void run(ProgressHandler& handler) override;

    // Runs on the GUI thread; long work processes events and polls the
    // handler's cancel flag itself.
    std::function<void(ProgressHandler&)> operation;
};
