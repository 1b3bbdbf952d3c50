#include "style/future_variant_promise.h"

#include "style/future_variant.h"

FutureVariantPromise::~FutureVariantPromise() = default;

FutureVariant* FutureVariantPromise::future()
{
    // An empty weak self pointer: made on the stack or with plain new.
    std::shared_ptr<FutureVariantPromise> self = weak_from_this().lock();
    if (!self)
        return nullptr;
    auto* handle = new FutureVariant(std::move(self));
    connect(this, &FutureVariantPromise::variantReady, handle, &FutureVariant::variantReady);
    return handle;
}

void FutureVariantPromise::setResult(const QVariant& value)
{
    m_result = value;
    // A handle's receiver may drop the last handle, and with it this promise,
    // while the signal is still being delivered.
    const std::shared_ptr<FutureVariantPromise> keep = weak_from_this().lock();
    emit variantReady(*m_result, QPrivateSignal());
}
