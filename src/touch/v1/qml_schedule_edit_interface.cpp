/*
 * Passes QML calls one for one to the schedule's edit interface through a pointer it does not own.
 * It keeps no editing state and does not check the order of calls, and as nothing is returned, a
 * caller cannot tell from the call whether it had any effect.
 */
#include "touch/v1/qml_schedule_edit_interface.h"

#include "touch/schedule_edit_interface.h"

namespace Touch::V1 {

QmlScheduleEditInterface::QmlScheduleEditInterface(ScheduleEditInterface* edit, QObject* parent)
    : QObject(parent)
    , m_edit(edit)
{
}

QmlScheduleEditInterface::~QmlScheduleEditInterface() = default;

void QmlScheduleEditInterface::startAddNewEvent()
{
    if (m_edit)
        m_edit->startAddNewEvent();
}

void QmlScheduleEditInterface::startEditSeries()
{
    if (m_edit)
        m_edit->startEditSeries();
}

void QmlScheduleEditInterface::startEditInstance()
{
    if (m_edit)
        m_edit->startEditInstance();
}

void QmlScheduleEditInterface::cancel()
{
    if (m_edit)
        m_edit->cancel();
}

void QmlScheduleEditInterface::commit()
{
    if (m_edit)
        m_edit->commit();
}

void QmlScheduleEditInterface::deleteSeries()
{
    if (m_edit)
        m_edit->deleteSeries();
}

void QmlScheduleEditInterface::deleteInstance()
{
    if (m_edit)
        m_edit->deleteInstance();
}

} // namespace Touch::V1
