#pragma once

// Something drawn on top of the hue-saturation disc; the disc repaints when
// it reports a change.

#include <QObject>

class HSPicker;
class QPainter;

class HSPickerOverlay : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void paint(QPainter& painter, const HSPicker& picker) = 0;

signals:
    void changed();
};
