/*
 * Offers two ways to edit a recurring event, as two actions shown through card buttons in one
 * column. The actions carry the names and the translated texts, and eventFilter swallows the
 * buttons' tool tip events.
 */
#include "helpers/schedule/edit_event_widget.h"

#include "helpers/schedule/event_choice_buttons.h"
#include "style/card_button.h"

#include <QAction>
#include <QEvent>
#include <QVBoxLayout>

EditEventWidget::EditEventWidget(QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent),
      m_editSeries(new QAction(this)),
      m_editInstance(new QAction(this))
{
    m_editSeries->setObjectName(QStringLiteral("editSeriesAction"));
    m_editInstance->setObjectName(QStringLiteral("editInstanceAction"));
    QVBoxLayout* layout = EventChoiceButtons::makeLayout(this);
    m_seriesButton = EventChoiceButtons::addButton(this, *layout, m_editSeries);
    m_instanceButton = EventChoiceButtons::addButton(this, *layout, m_editInstance);
    layout->addStretch();
    // The actions are created without text; this first call gives them their labels.
    retranslate();
}

EditEventWidget::~EditEventWidget() = default;

void EditEventWidget::retranslate()
{
    m_editSeries->setText(tr("Edit all events in this series"));
    m_editInstance->setText(tr("Edit this event only"));
}

bool EditEventWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the event here, before the button can show a tip; other events go on to
    // the base class.
    if (event->type() == QEvent::ToolTip && (watched == m_seriesButton || watched == m_instanceButton))
        return true;
    return TranslatableWidget<QWidget, Ui::NoForm>::eventFilter(watched, event);
}
