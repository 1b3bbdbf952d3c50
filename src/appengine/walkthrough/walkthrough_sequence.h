#pragma once

// The ordered steps of one running walkthrough. Only the current step exists;
// it is made when it becomes current and goes (later, from the event loop)
// when the next one comes. A navigable sequence (a tour) also moves with
// Back and Next; every sequence moves on when its step completes.

#include <QObject>
#include <QString>

#include <cstddef>
#include <memory>

class WalkthroughStep;

class WalkthroughSequence : public QObject
{
    Q_OBJECT

public:
    WalkthroughSequence(std::size_t stepCount, bool navigable, QObject* parent = nullptr);
    ~WalkthroughSequence() override;

    virtual QString title() const = 0;
    // Readies the window before the first step.
    virtual void prepare() {}
    // A new step for an index below the count.
    virtual std::unique_ptr<WalkthroughStep> createStep(std::size_t index) = 0;

    void start();
    void back();
    void next();

    WalkthroughStep* currentStep() const { return m_step; }
    bool isNavigable() const { return m_navigable; }
    std::size_t stepIndex() const { return m_index; }
    std::size_t stepCount() const { return m_count; }

signals:
    void stepChanged();
    void completed();
    void cancelled();

private:
    void showStep();
    void advance();
    void dropStep();
    // Debug builds stop at a broken invariant; others log it and cancel.
    bool holds(bool condition, const char* text);

    WalkthroughStep* m_step = nullptr;
    bool m_navigable;
    std::size_t m_index = 0;
    std::size_t m_count;
};
