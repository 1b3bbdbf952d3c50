#include "plan/time_cursor.h"

TimeCursor::TimeCursor(QObject* parent)
    : QObject(parent)
{
}

TimeCursor::~TimeCursor() = default;
