#include "helpers/schedule/schedule_helper.h"

#include "helpers/helper_undo_manager.h"
#include "helpers/schedule/calendar_page.h"

#include <memory>

ScheduleHelper::ScheduleHelper(ScheduleTagSetModel& model, const SpaceMetaData& spaces, UndoFramework& undo,
                               const CommandServices& services, QWidget* parent)
    : HelperWidget(std::make_unique<HelperUndoManager>(undo), parent)
{
    setObjectName(QStringLiteral("scheduleHelper"));
    undoManager()->text = tr("Configure schedule");
    setContentFraction(1.0);
    m_calendar = new CalendarPage(*this, model, spaces, undo, services);
    addPage(CalendarPageId, m_calendar);
    goToPage(CalendarPageId);
    retranslate();
}

ScheduleHelper::~ScheduleHelper() = default;

void ScheduleHelper::retranslate()
{
    HelperWidget::retranslate();
    setWindowTitle(tr("Configure Schedule"));
    setTitle(tr("Configure Schedule"));
}

QSize ScheduleHelper::contentSizeHint() const
{
    // The week's seven columns want room.
    return QSize(1000, 700);
}
