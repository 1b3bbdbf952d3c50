#pragma once

// A walkthrough given as data: its UUID, its title, how it readies the
// window and the makers of its steps in order. Each start makes a new
// `StepListWalkthrough::Sequence` that builds the steps one at a time.

#include "appengine/walkthrough/walkthrough.h"
#include "appengine/walkthrough/walkthrough_sequence.h"

#include <functional>
#include <vector>

class WalkthroughStep;

class StepListWalkthrough : public Walkthrough
{
    Q_OBJECT

public:
    using StepMaker = std::function<std::unique_ptr<WalkthroughStep>()>;
    struct Definition
    {
        QUuid id;
        // The translation context (the walkthrough's class) and the title.
        const char* context = "";
        const char* title = "";
        bool navigable = false;
        std::function<void()> prepare;
        std::vector<StepMaker> steps;
    };

    class Sequence : public WalkthroughSequence
    {
    public:
        explicit Sequence(const Definition& definition);
        QString title() const override;
        void prepare() override;
        std::unique_ptr<WalkthroughStep> createStep(std::size_t index) override;

    private:
        const Definition& m_definition;
    };

    StepListWalkthrough(Definition definition, std::unique_ptr<WalkthroughAvailability> availability);
    ~StepListWalkthrough() override;

    const QUuid& id() const override { return m_definition.id; }
    QString title() const override;

protected:
    std::unique_ptr<WalkthroughSequence> makeSequence() override;

private:
    Definition m_definition;
};
