#pragma once

// One walkthrough the program offers: a fixed UUID (kept in settings and
// named by suggestions), a title and a new sequence of steps each time it
// starts, as long as its availability allows.

#include <QObject>
#include <QString>
#include <QUuid>

#include <memory>

class WalkthroughAvailability;
class WalkthroughSequence;

class Walkthrough : public QObject
{
    Q_OBJECT

public:
    // No availability: always available.
    explicit Walkthrough(std::unique_ptr<WalkthroughAvailability> availability, QObject* parent = nullptr);
    ~Walkthrough() override;

    virtual const QUuid& id() const = 0;
    virtual QString title() const = 0;
    // None while unavailable.
    std::unique_ptr<WalkthroughSequence> createSequence();

    bool hasAvailability() const { return m_availability != nullptr; }
    bool isAvailable() const;

signals:
    void availabilityChanged(bool available);

protected:
    virtual std::unique_ptr<WalkthroughSequence> makeSequence() = 0;

private:
    std::unique_ptr<WalkthroughAvailability> m_availability;
};
