#pragma once

// The waiting side of a FutureVariantPromise: it keeps the promise alive and
// repeats each result the promise delivers. Made without a parent; whoever
// takes it from the promise owns it. Deleting the last handle ends the
// promise, whether or not a result came.

#include <QObject>
#include <QVariant>

#include <memory>

class FutureVariantPromise;

class FutureVariant : public QObject
{
    Q_OBJECT

public:
    // Made by FutureVariantPromise::future(), which connects the handle to
    // the promise's results; the handle itself only keeps the promise.
    explicit FutureVariant(std::shared_ptr<FutureVariantPromise> promise);
    ~FutureVariant() override;

signals:
    void variantReady(const QVariant& variant);

private:
    std::shared_ptr<FutureVariantPromise> m_promise;
};
