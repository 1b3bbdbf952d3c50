#include "style/future_variant.h"

#include "style/future_variant_promise.h"

FutureVariant::FutureVariant(std::shared_ptr<FutureVariantPromise> promise)
    : QObject(nullptr)
    , m_promise(std::move(promise))
{
    if (m_promise)
        connect(m_promise.get(), &FutureVariantPromise::variantReady, this, &FutureVariant::variantReady);
}

FutureVariant::~FutureVariant() = default;
