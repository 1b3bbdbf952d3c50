#pragma once

// A connection pointed at the fake service on 127.0.0.1, and a way to wait for
// one promise's result.

#include "cloud/cloud_connection.h"
#include "fake_cloud_service.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// The result of one promise, with how often it was delivered.
template <typename T>
struct Outcome
{
    int calls = 0;
    T value{};
    QString error;
};

class CloudServiceTest : public ::testing::Test
{
protected:
    // A port other than the fake service's points the connection elsewhere.
    explicit CloudServiceTest(CloudServiceSettings settings = {}, int port = 0)
    {
        settings.scheme = QStringLiteral("http");
        settings.port = port != 0 ? port : service.port();
        connection = std::make_unique<CloudConnection>(settings);
        connection->setOriginDomain("portal.example");
        connection->setApiDomain(QStringLiteral("127.0.0.1"));
    }

    // Waits for the promise's callback (at most a few seconds), then a little
    // longer so that a second delivery would be seen.
    template <typename T>
    Outcome<T> await(const Cloud::PromisePtr<T>& promise)
    {
        auto outcome = std::make_shared<Outcome<T>>();
        promise->setCallback([outcome](const T& value, const QString& error) {
            ++outcome->calls;
            outcome->value = value;
            outcome->error = error;
        });
        (void)QTest::qWaitFor([&] { return outcome->calls > 0; }, 5000);
        QTest::qWait(20);
        return *outcome;
    }

    // A logged-in connection: a token and a user id, without a request.
    void logIn(const QByteArray& userJson = R"({"data":{"id":"u1"}})")
    {
        service.answer("POST", "/authenticate", 200, R"({"meta":{"token":"T0"}})");
        service.answer("GET", "/users/current", 200, userJson);
        await(connection->login(QStringLiteral("a@b.c"), QStringLiteral("pw")));
    }

    FakeCloudService service;
    std::unique_ptr<CloudConnection> connection;
};
