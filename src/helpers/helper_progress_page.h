#pragma once

// The progress step whose work is a function set by its helper (often a
// member of the helper bound to it): one that ends in the call, or one that
// ends later and says so. Without work it completes as soon as it is shown.

#include "helpers/abstract_helper_progress_page.h"

#include <QString>

#include <cstdint>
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

    // Work that ends later instead of in the call (used when set): it is
    // handed a callback for its texts and one to call once it is over; the
    // bar shows no end until then. The page completes on the second unless
    // it was left or destroyed meanwhile or a newer run started.
    using Report = std::function<void(const QString& text, const QString& detail)>;
    std::function<void(Report report, std::function<void()> done)> asyncOperation;

private:
    void startAsyncOperation();

    std::uint64_t m_asyncRun = 0;
};
