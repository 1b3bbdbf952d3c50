#pragma once

// One request table of an IO-module script read into a network request:
// URL, raw headers and, when given, the SSL configuration, with the method.

#include <QByteArray>
#include <QNetworkRequest>

struct IoMHttpRequestSpec {
    bool valid = false;
    QNetworkRequest request;
    QByteArray method;
};
