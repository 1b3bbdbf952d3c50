#pragma once

// The question asked before an upload when the controller's clock is more
// than an hour off: set the clock, or upload the project anyway. The
// controller's current time is shown live on the first choice while the page
// is visible; the choice leaves through activated() as an
// IncorrectClockAction.

#include "helpers/helper_menu_page.h"
#include "helpers/upload_project/incorrect_clock_action.h"

class NodeWatcher;
class QTimer;

class IncorrectClockPage : public HelperMenuPage
{
    Q_OBJECT

public:
    static constexpr int RefreshMs = 500;

    IncorrectClockPage(HelperWidget& helper, NodeWatcher* watcher);

    void retranslate() override;
    void refreshTime();

    QTimer* refreshTimer() const { return m_timer; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    NodeWatcher* m_watcher;
    QTimer* m_timer;
};
