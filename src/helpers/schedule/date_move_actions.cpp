#include "helpers/schedule/date_move_actions.h"

#include "style/action_text.h"

#include <QAction>
#include <QIcon>
#include <QWidget>

DateMoveActions::DateMoveActions(const QDate& today, QObject* parent)
    : QObject(parent), m_date(today), m_today(today)
{
    for (auto& action : m_actions)
        action = std::make_unique<QAction>();
    m_actions[Today]->setObjectName(QStringLiteral("todayAction"));
    m_actions[Next]->setObjectName(QStringLiteral("nextAction"));
    m_actions[Previous]->setObjectName(QStringLiteral("previousAction"));
    connect(m_actions[Today].get(), &QAction::triggered, this, [this] { setDate(m_today); });
    connect(m_actions[Next].get(), &QAction::triggered, this, [this] { move(1); });
    connect(m_actions[Previous].get(), &QAction::triggered, this, [this] { move(-1); });
    retranslate();
}

DateMoveActions::~DateMoveActions() = default;

QAction* DateMoveActions::action(int index) const
{
    return index >= 0 && index < int(m_actions.size()) ? m_actions[std::size_t(index)].get() : nullptr;
}

void DateMoveActions::addActionTo(QWidget* widget, int index) const
{
    if (QAction* a = action(index); a && widget)
        widget->addAction(a);
}

void DateMoveActions::setIcons(const QIcon& previous, const QIcon& next)
{
    m_actions[Previous]->setIcon(previous);
    m_actions[Next]->setIcon(next);
}

void DateMoveActions::setUnit(int unit)
{
    if (unit == m_unit)
        return;
    m_unit = unit;
    retranslate();
}

void DateMoveActions::setDate(const QDate& date)
{
    if (!date.isValid() || date == m_date)
        return;
    m_date = date;
    emit dateSelected(m_date);
}

void DateMoveActions::move(int units)
{
    switch (m_unit) {
    case Day:
        setDate(m_date.addDays(units));
        break;
    case Week:
        setDate(m_date.addDays(7LL * units));
        break;
    case Month:
        setDate(m_date.addMonths(units));
        break;
    default:
        break;
    }
}

void DateMoveActions::retranslate()
{
    setActionText(m_actions[Today].get(), tr("Today"), tr("Go to today"));
    switch (m_unit) {
    case Week:
        setActionText(m_actions[Next].get(), tr("Next"), tr("Go to next week"));
        setActionText(m_actions[Previous].get(), tr("Previous"), tr("Go to previous week"));
        break;
    case Month:
        setActionText(m_actions[Next].get(), tr("Next"), tr("Go to next month"));
        setActionText(m_actions[Previous].get(), tr("Previous"), tr("Go to previous month"));
        break;
    default:
        setActionText(m_actions[Next].get(), tr("Next"), tr("Go to next day"));
        setActionText(m_actions[Previous].get(), tr("Previous"), tr("Go to previous day"));
        break;
    }
}
