#pragma once

// Says when a walkthrough may be offered and tells when that changes.

#include <QObject>

class WalkthroughAvailability : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool isAvailable() const = 0;
    void emitAvailabilityChanged() { emit availabilityChanged(isAvailable()); }

signals:
    void availabilityChanged(bool available);
};
