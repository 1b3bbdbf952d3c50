#pragma once

// A reply for a request the connection will not send (an empty id, say): it
// finishes from the event loop with an error whose body names the reason in
// the service's own error form, so the caller hears of it like any failure.

#include <QByteArray>
#include <QNetworkReply>
#include <QString>

class CloudRefusedReply : public QNetworkReply
{
    Q_OBJECT

public:
    CloudRefusedReply(const QString& reason, QObject* parent);

    void abort() override {}
    qint64 bytesAvailable() const override;
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;

private:
    QByteArray m_body;
    qint64 m_offset = 0;
};
