#pragma once

// Uploads devices to the object store: up to 5 MiB as one PUT Object, larger
// ones in 5 MiB parts. The device must be open, seekable and unchanged until
// its handle reports its end.

#include "pellin_aws/backoff_strategy.h"

#include <QObject>

#include <memory>

class QIODevice;
class QNetworkAccessManager;

namespace PellinAws {
class SigV4SignerFactory;
}

namespace PellinS3 {

class RequestExecutor;
class UploadHandle;
struct ObjectLocation;

class TransferExecutor : public QObject
{
    Q_OBJECT

public:
    TransferExecutor(std::unique_ptr<PellinAws::SigV4SignerFactory> signerFactory, QNetworkAccessManager* manager,
                     QObject* parent = nullptr, std::unique_ptr<BackoffStrategy> backoff = {});

    UploadHandle* upload(const ObjectLocation& location, QIODevice* device);

    RequestExecutor* requestExecutor() const { return m_executor; }

private:
    RequestExecutor* m_executor;
};

} // namespace PellinS3
