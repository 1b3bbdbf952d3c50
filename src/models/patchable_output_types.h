#pragma once

// What the patch lists ask of the tool that places fixtures: whether it has a
// placement policy now, and which output types that policy can patch to. The
// fixture painter of the plan implements it; the lists only read it and
// follow its changes.

#include <QMetaObject>

#include <cstdint>
#include <functional>

class QObject;

class PatchableOutputTypes
{
public:
    virtual ~PatchableOutputTypes() = default;

    virtual bool hasPlacementPolicy() const = 0;
    // False without a policy.
    virtual bool acceptsOutputType(std::uint16_t type) const = 0;
    // Calls `changed` after every change of the policy while `context` lives.
    virtual QMetaObject::Connection onPolicyChanged(QObject* context, std::function<void()> changed) = 0;
};
