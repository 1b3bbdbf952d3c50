#pragma once

// The producing side of a result that arrives later: one QVariant (invalid for
// cancelled or closed), handed to every FutureVariant taken from the promise.
// The promise must be owned by a std::shared_ptr (std::make_shared): the
// handles share it, and it goes with the last of them. GUI thread.

#include <QObject>
#include <QVariant>

#include <memory>
#include <optional>

class FutureVariant;

class FutureVariantPromise : public QObject, public std::enable_shared_from_this<FutureVariantPromise>
{
    Q_OBJECT

public:
    FutureVariantPromise() = default;
    ~FutureVariantPromise() override;

    // A new handle that the caller owns, or null when this promise is not
    // owned by a shared pointer. A handle hears only results set after it was
    // taken, so take it before the result can arrive.
    FutureVariant* future();

    // Stores the value and tells every handle; a later call replaces the value
    // and tells them again.
    void setResult(const QVariant& value);

    const std::optional<QVariant>& result() const { return m_result; }

signals:
    void variantReady(const QVariant& variant, QPrivateSignal);

private:
    std::optional<QVariant> m_result;
};
