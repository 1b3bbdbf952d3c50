#pragma once

// The base of the transforms a binding may put between its source and its
// sink: it turns the delivered value into another and delivers that to its
// target sink, so the runtime treats a transform as just another sink.
//
// Only the transform factory makes transforms (the make key below), so every
// transform is owned by a shared pointer from the start and the runtime can
// always take shared ownership of it through its sink base.

#include "interactions/interaction_sink.h"

#include <memory>

class InteractionTransformFactory;

class InteractionTransform : public InteractionSink, public std::enable_shared_from_this<InteractionSink>
{
public:
    // Only the factory can make one; a transform's constructor takes it first.
    class MakeKey
    {
        friend class InteractionTransformFactory;
        MakeKey() = default;
    };

    ~InteractionTransform() override;

    // A transform has no state of its own to report.
    InteractionValue currentValue(QStringList& messages) override;
    // The transformed value goes to the target with the same messages, so the
    // transform's texts precede the sink's; without a target nothing happens.
    void deliver(const InteractionValue& value, QStringList& messages) final;

    // The target is that very sink object (not merely one with an equal key).
    bool leadsTo(const InteractionSink* sink) const { return m_target.get() == sink; }
    const std::shared_ptr<InteractionSink>& getTarget() const { return m_target; }

protected:
    // The transform's own key is unset: it is found through its target.
    InteractionTransform(MakeKey key, std::shared_ptr<InteractionSink> target);

    virtual InteractionValue transform(const InteractionValue& value, QStringList& messages) = 0;

private:
    std::shared_ptr<InteractionSink> m_target;
};
