#include "helpers/schedule/delete_event_widget.h"

#include "helpers/schedule/event_choice_buttons.h"
#include "style/card_button.h"

#include <QAction>
#include <QEvent>
#include <QVBoxLayout>

DeleteEventWidget::DeleteEventWidget(QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent),
      m_deleteSeries(new QAction(this)),
      m_deleteInstance(new QAction(this)),
      m_deleteFollowing(new QAction(this))
{
    m_deleteSeries->setObjectName(QStringLiteral("deleteSeriesAction"));
    m_deleteInstance->setObjectName(QStringLiteral("deleteInstanceAction"));
    m_deleteFollowing->setObjectName(QStringLiteral("deleteFollowingAction"));
    QVBoxLayout* layout = EventChoiceButtons::makeLayout(this);
    m_seriesButton = EventChoiceButtons::addButton(this, *layout, m_deleteSeries);
    m_instanceButton = EventChoiceButtons::addButton(this, *layout, m_deleteInstance);
    m_followingButton = EventChoiceButtons::addButton(this, *layout, m_deleteFollowing);
    layout->addStretch();
    retranslate();
}

DeleteEventWidget::~DeleteEventWidget() = default;

void DeleteEventWidget::setGeneratedByTagRules(bool generated)
{
    if (generated == m_generatedByTagRules)
        return;
    m_generatedByTagRules = generated;
    m_deleteSeries->setEnabled(!generated);
    m_deleteFollowing->setEnabled(!generated);
    applyToolTips();
}

void DeleteEventWidget::retranslate()
{
    m_deleteSeries->setText(tr("Delete all events in this series"));
    m_deleteInstance->setText(tr("Delete this event only"));
    m_deleteFollowing->setText(tr("Delete this and all future events"));
    applyToolTips();
}

void DeleteEventWidget::applyToolTips()
{
    const QString reason = m_generatedByTagRules ? tr("Cannot delete schedule generated from tag rules") : QString();
    m_deleteSeries->setToolTip(reason);
    m_deleteFollowing->setToolTip(reason);
    m_seriesButton->setToolTip(reason);
    m_followingButton->setToolTip(reason);
}

bool DeleteEventWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip
        && (watched == m_seriesButton || watched == m_instanceButton || watched == m_followingButton)) {
        // Only the reason why a series cannot go is worth a tip.
        const bool explains = m_generatedByTagRules && (watched == m_seriesButton || watched == m_followingButton);
        if (!explains)
            return true;
    }
    return TranslatableWidget<QWidget, Ui::NoForm>::eventFilter(watched, event);
}
