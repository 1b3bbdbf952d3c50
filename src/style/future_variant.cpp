/*
 * Takes over a share of the promise, keeping it alive.
 */
#include "style/future_variant.h"

FutureVariant::FutureVariant(std::shared_ptr<FutureVariantPromise> promise)
    : QObject(nullptr)
    , m_promise(std::move(promise))
{
}

FutureVariant::~FutureVariant() = default;
