#pragma once

// Available while the plan is in its plain selection mode (the "Select"
// state, inside "ProjectOpen": so never without a project); told once the
// state reports itself active or no longer active.

#include "appengine/walkthrough/walkthrough_availability.h"

#include <QPointer>

class QAbstractState;

class SelectStateAvailability : public WalkthroughAvailability
{
    Q_OBJECT

public:
    // A null state is never active.
    explicit SelectStateAvailability(QAbstractState* select);
    ~SelectStateAvailability() override;

    bool isAvailable() const override;

protected:
    bool isSelecting() const;

private:
    QPointer<QAbstractState> m_select;
};
