#pragma once

// Signs one request before each attempt of the HTTP layer: changes the request
// it was made for in place and then reports, at once or later, through one of
// its two signals.

#include <QObject>

class HttpRequestSigner : public QObject
{
    Q_OBJECT

public:
    HttpRequestSigner() = default;

    virtual void sign() = 0;

signals:
    void signingComplete();
    void signingFailed();
};
