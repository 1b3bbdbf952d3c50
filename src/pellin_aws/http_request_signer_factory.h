#pragma once

// Makes the signer of one attempt, bound to the request object that attempt
// sends (the request belongs to the reply and outlives the signer).

#include "pellin_aws/http_method.h"

class HttpRequestSigner;
class QNetworkRequest;

class HttpRequestSignerFactory
{
public:
    virtual ~HttpRequestSignerFactory() = default;

    virtual HttpRequestSigner* createSigner(HttpMethod method, QNetworkRequest& request) = 0;
};
