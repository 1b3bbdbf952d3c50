#pragma once

// The outcome of a log-in at the remote-site service.

#include <cstdint>

namespace Cloud {

enum class LoginState : std::int32_t {
    // The log-in request failed; the error text says why.
    Failed = 0,
    // Accepted and the user id queried (the error text is that query's).
    LoggedIn = 1,
    // A one-time password must follow (`CloudConnection::twoFactorAuth`).
    TwoFactorRequired = 2,
    // The account must set up two-factor authentication on the service first.
    TwoFactorSetupRequired = 3,
};

} // namespace Cloud
