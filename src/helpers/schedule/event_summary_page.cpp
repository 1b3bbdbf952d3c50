/*
 * Shows an event's summary as a helper list page: the setters hand the event and tag set kind to
 * the model, which supplies the rows and is refreshed on activation.
 */
#include "helpers/schedule/event_summary_page.h"

#include "helpers/schedule/event_summary_model.h"
#include "helpers/schedule/plain_card_delegate.h"

#include <QListView>

EventSummaryPage::EventSummaryPage(HelperWidget& helper, const ScheduleTagSetModel& schedule)
    : HelperListPage(helper)
    , m_model(std::make_unique<EventSummaryModel>(schedule))
{
    setObjectName(QStringLiteral("eventSummaryPage"));
    setModel(m_model.get());
    setActivationRole(Scheduling::EventSummaryModel::PropertyRole);
    setTakenByKeys();
    setItemDelegate(
        new PlainCardDelegate(Scheduling::EventSummaryModel::NameRole, Scheduling::EventSummaryModel::ValueRole, this));
    retranslate();
}

// The model member is destroyed before the base class part, which would otherwise be left with a
// pointer to a deleted model.
EventSummaryPage::~EventSummaryPage()
{
    // The view lets go of the model before it goes.
    setModel(nullptr);
}

void EventSummaryPage::setEvent(std::uint32_t eventId, const QDate& instanceDate)
{
    m_model->setEvent(eventId, instanceDate);
}

void EventSummaryPage::setScheduledTagSetType(std::uint8_t kind)
{
    m_model->setScheduledTagSetType(kind);
}

bool EventSummaryPage::isPropertyEnabled(Scheduling::EventSummaryProperty property) const
{
    // The property's integer value serves as its row, so enumerators and model rows must keep the
    // same order.
    return m_model->flags(m_model->index(int(property))).testFlag(Qt::ItemIsEnabled);
}

void EventSummaryPage::retranslate()
{
    setTitle(tr("Event summary"));
    setFinishButtonText(tr("Commit"));
}

void EventSummaryPage::onActivated()
{
    m_model->refresh();
}
