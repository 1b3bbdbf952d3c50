#pragma once

// The signals and the hold-off of a value a touch panel shows while the
// controller holds the real one (see RemoteValue). After a local change the
// hold-off runs for HoldOffMs; reports that arrive meanwhile are kept but not
// shown. The hold-off timer is a Qt timer of the owner's thread.

#include <QObject>
#include <QTimer>

class ValueChangeEmitter : public QObject
{
    Q_OBJECT

public:
    static constexpr int HoldOffMs = 1000;

    explicit ValueChangeEmitter(QObject* parent = nullptr);
    ~ValueChangeEmitter() override;

    bool isHoldingOff() const { return m_holdOff.isActive(); }
    // Milliseconds until the hold-off ends; -1 when none runs.
    int remainingHoldOff() const { return m_holdOff.remainingTime(); }
    // What the timer does when it fires: stops the hold-off and shows the
    // last report. Owners and tests may end a hold-off early with it.
    void endHoldOff();

signals:
    void aboutToChangeValue();
    void valueChanged();

protected:
    void startHoldOff() { m_holdOff.start(); }
    virtual void holdOffEnded() = 0;

private:
    QTimer m_holdOff;
};
