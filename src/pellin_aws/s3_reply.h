#pragma once

// What the object store's five replies share: one HTTP reply in progress,
// `cancel` (no further retries; the attempt in flight still reports), and
// exactly one of `finished()` or `error()`.

#include <QObject>
#include <QPointer>

class HttpReply;
class QNetworkReply;

namespace PellinS3 {

class S3Reply : public QObject
{
    Q_OBJECT

public:
    // A reply deleted before its end takes its request with it.
    ~S3Reply() override;

    void cancel();

signals:
    void finished();
    void error();

protected:
    explicit S3Reply(QObject* parent) : QObject(parent) {}

    // Takes the HTTP reply just made and connects its end.
    void watch(HttpReply* reply);
    // Reads the result of a successful answer; false turns it into an error.
    virtual bool readResult(QNetworkReply* reply) = 0;

private:
    void onHttpFinished(QNetworkReply* reply);

    QPointer<HttpReply> m_httpReply;
};

} // namespace PellinS3
