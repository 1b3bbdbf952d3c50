#pragma once

// One walkthrough: a guided tour of numbered steps over the main window. The
// executor enters the steps in turn and lets the current step look at every
// input event first.

#include <QUuid>

class QEvent;
class QObject;

class Walkthrough
{
public:
    virtual ~Walkthrough() = default;

    virtual QUuid uuid() const = 0;
    // At least one.
    virtual int stepCount() const = 0;
    // The step becomes the current one (pointing at its part of the window).
    virtual void enterStep(int index) { (void)index; }
    // True when the current step consumes the event.
    virtual bool filterStepEvent(int index, QObject* receiver, QEvent* event)
    {
        (void)index;
        (void)receiver;
        (void)event;
        return false;
    }
    // The walkthrough ends: completed (after its last step) or cancelled.
    virtual void finish(bool completed) { (void)completed; }
};
