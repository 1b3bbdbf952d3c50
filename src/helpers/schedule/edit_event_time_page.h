#pragma once

// The schedule helper's page for when an event happens: the start, end and
// recurrence editors in a scrolling column, and beside them a one-day preview of the
// schedule kept on the event's day with the event selected. While the page
// is shown the event's space or tag set is visible in the calendar's filter.
// Finish checks the event (its start resolves, its end lies after it, an
// occurrence does not begin on an exception of its series) and keeps the
// page open with the editors' error texts while it fails; Back and Cancel
// never check. A start or end at a sun event that some days lack (civil
// dusk in a northern summer) is checked on the first day that has it, and
// the page names the days without it.

#include "helpers/helper_page.h"
#include "helpers/schedule/schedule_helper_services.h"

#include <QDate>

#include <cstdint>
#include <memory>

class DateMoveActions;
class EditEndTimeWidget;
class EditRecurrencesWidget;
class EditStartTimeWidget;
class EventColourCache;
class AstronomicalEventCalculator;
class PlanTransformController;
class QAction;
class QLabel;
class QToolBar;
class SemiScrollArea;
class VeskoScheduleColumnView;
class VeskoTitleLabel;

namespace Scheduling {
class ModelViewHelper;
}
namespace Vesko {
class SchedulingEvent;
}

class EditEventTimePage : public HelperPage
{
    Q_OBJECT

public:
    EditEventTimePage(HelperWidget& helper, const ScheduleHelperServices& services);
    ~EditEventTimePage() override;

    void setEvent(std::uint32_t eventId, std::uint8_t kind, const QDate& instanceDate);
    // The event changed in the project: the editors read it again.
    void refreshEvent();
    // 0 start, 1 end, 2 recurrence; others nothing.
    void focusEditor(int index);
    // The Finish check: sets the error texts, focuses the field at fault.
    bool validate();

    bool isComplete() const override;
    void onActivated() override;
    bool canLeave(HelperLeaveReason reason) override;
    void retranslate() override;
    void styleChanged() override { loadIcons(); }

    std::uint32_t eventId() const { return m_eventId; }
    QDate instanceDate() const { return m_instanceDate; }
    EditStartTimeWidget* startEditor() const { return m_startEditor; }
    EditEndTimeWidget* endEditor() const { return m_endEditor; }
    EditRecurrencesWidget* recurrenceEditor() const { return m_recurrenceEditor; }
    // Names the days on which the event's sun event does not happen here.
    QLabel* sunEventNote() const { return m_sunEventNote; }
    VeskoScheduleColumnView* preview() const { return m_preview; }
    DateMoveActions& dateMoves() const { return *m_dateMoves; }
    QAction* goToStartAction() const { return m_goToStart; }
    QAction* goToEndAction() const { return m_goToEnd; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildPreview();
    QToolBar* buildToolBar();
    void loadIcons();
    void showDate(const QDate& date);
    void goToStart();
    // The event's (or the edited occurrence's) start date; invalid without an event.
    QDate eventStartDate() const;
    void goToEnd();
    void highlightEvent();
    bool isEventFilterVisible() const;
    void setEventFilterVisible(bool visible);
    bool check(bool showErrors) const;
    // The series date whose occurrence the checks look at: the start date,
    // or, when its sun event does not happen that day, the first date that
    // has it (the occurrences skip the days without it).
    QDate firstCheckedDate(const Vesko::SchedulingEvent& event, AstronomicalEventCalculator& calculator) const;
    void updateSunEventNote();

    ScheduleHelperServices m_services;
    std::uint32_t m_eventId = 0xFFFFFFFFu;
    QDate m_instanceDate;
    // The start date the preview was last taken to.
    QDate m_previewedStart;
    bool m_savedFilterVisible = false;
    bool m_validationRequested = false;
    std::unique_ptr<EventColourCache> m_colours;
    std::unique_ptr<DateMoveActions> m_dateMoves;
    std::unique_ptr<Scheduling::ModelViewHelper> m_modelView;
    PlanTransformController* m_zoom = nullptr;
    QAction* m_goToStart = nullptr;
    QAction* m_goToEnd = nullptr;
    VeskoTitleLabel* m_title = nullptr;
    EditStartTimeWidget* m_startEditor = nullptr;
    EditEndTimeWidget* m_endEditor = nullptr;
    EditRecurrencesWidget* m_recurrenceEditor = nullptr;
    QLabel* m_sunEventNote = nullptr;
    SemiScrollArea* m_scroll = nullptr;
    VeskoScheduleColumnView* m_preview = nullptr;
};
