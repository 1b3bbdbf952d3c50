#pragma once

// A helper step that does long work while the user watches: a header and a
// progress bar. The work starts once the page is shown (queued, so that the
// helper finishes showing the page first) and reports through a
// ProgressHandler sharing the page's cancel flag. Leaving the page by any
// way sets the flag; complete is emitted only by work that was not cancelled.

#include "helpers/helper_page.h"

#include <atomic>
#include <memory>

class ProgressHandler;
class VeskoHeaderLabel;
class VeskoProgressBar;

class AbstractHelperProgressPage : public HelperPage
{
    Q_OBJECT

public:
    explicit AbstractHelperProgressPage(HelperWidget& helper);
    ~AbstractHelperProgressPage() override;

    virtual void run(ProgressHandler& handler) = 0;

    void setProgress(int value, int maximum);
    void setText(const QString& title, const QString& subtitle);
    void cancel() { m_cancelFlag->store(true); }
    bool isCancelled() const { return m_cancelFlag->load(); }
    void resetProgress();

    VeskoHeaderLabel* header() const { return m_header; }
    VeskoProgressBar* progressBar() const { return m_progressBar; }

signals:
    void complete();

protected:
    // Clears the flag, runs the work with a fresh handler, destroys it.
    void startWork();

private:
    VeskoHeaderLabel* m_header;
    VeskoProgressBar* m_progressBar;
    std::shared_ptr<std::atomic<bool>> m_cancelFlag = std::make_shared<std::atomic<bool>>(false);
};
