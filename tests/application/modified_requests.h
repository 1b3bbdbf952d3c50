#pragma once

// Counts the requests to mark the project modified that reach the
// application while it lives.

#include "pellin_widgets/app/set_project_modified_event.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace AppTest {

class ModifiedRequests : public QObject
{
public:
    ModifiedRequests() { QCoreApplication::instance()->installEventFilter(this); }
    ~ModifiedRequests() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == SetProjectModifiedEvent::type())
            ++count;
        return false;
    }
    int count = 0;
};

} // namespace AppTest
