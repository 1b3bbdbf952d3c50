#pragma once

// The step that sets a controller's clock: the controller's time next to the
// time it should show, and a choice between setting it to the right time
// automatically or to a date and time the user types. Every time shown is the
// controller's wall-clock time in its own offset from UTC; a further line
// says what that means in this computer's zone when the two differ. Leaving
// forward or finishing sends the time without blocking: the page shows
// itself busy, goes on as the user asked once the controller took the time
// (a message then says the time sent and the answer), and stays, saying the
// answer, when the controller refuses it or does not answer. "Now" is passed
// in, so the page can be shown for any computer zone.

#include "helpers/helper_page.h"

#include <QDateTime>

#include <cstdint>
#include <functional>
#include <memory>

class FutureVariant;
class NodeWatcher;
class QDateEdit;
class QLabel;
class QRadioButton;
class QTimeEdit;
class QTimer;
class VeskoTitleLabel;

class SetNodeClockPage : public HelperPage
{
    Q_OBJECT

public:
    // The computer's current time in its own zone (offset from UTC included).
    using Now = std::function<QDateTime()>;
    static constexpr int RefreshMs = 1000;

    SetNodeClockPage(HelperWidget& helper, NodeWatcher* watcher, Now now = {});
    ~SetNodeClockPage() override;

    void retranslate() override;
    void onActivated() override;
    bool canLeave(HelperLeaveReason reason) override;
    // Incomplete while the controller's answer to the sent time is awaited.
    bool isComplete() const override { return !m_committing; }
    bool isCommitting() const { return m_committing; }
    // The controller took the time sent since the page was last activated.
    bool isCommitted() const { return m_committed; }

    // Recomputes every shown time from the controller and the computer's clock.
    void refresh();

    QLabel* currentValue() const { return m_currentValue; }
    QLabel* expectedValue() const { return m_expectedValue; }
    QWidget* equivalenceBlock() const { return m_equivalence; }
    QLabel* equivalenceLabel() const { return m_equivalenceLabel; }
    QRadioButton* automaticButton() const { return m_automatic; }
    QRadioButton* manualButton() const { return m_manual; }
    QTimeEdit* timeEdit() const { return m_timeEdit; }
    QDateEdit* dateEdit() const { return m_dateEdit; }
    QTimer* refreshTimer() const { return m_timer; }
    // The refusal of the last send; hidden until one.
    QLabel* errorLabel() const { return m_error; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildLayout();
    void onManualToggled(bool manual);
    void commit(HelperLeaveReason reason);
    void answered(HelperLeaveReason reason, const QDateTime& sent, bool typed, int result);

    NodeWatcher* m_watcher;
    Now m_now;
    VeskoTitleLabel* m_title;
    QLabel* m_currentLabel;
    QLabel* m_currentValue;
    QLabel* m_expectedLabel;
    QLabel* m_expectedValue;
    QWidget* m_equivalence;
    QLabel* m_equivalenceLabel;
    QRadioButton* m_automatic;
    QRadioButton* m_manual;
    QLabel* m_timeLabel;
    QTimeEdit* m_timeEdit;
    QLabel* m_dateLabel;
    QDateEdit* m_dateEdit;
    QTimer* m_timer;
    QLabel* m_error;
    std::unique_ptr<FutureVariant> m_report;
    bool m_committing = false;
    bool m_committed = false;
    // Counts the sends: an answer to one sent before the page was shown
    // again is not this showing's.
    std::uint64_t m_commitSerial = 0;
};
