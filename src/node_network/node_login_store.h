#pragma once

// Where the node table keeps the credential of each controller's last
// successful login between runs of the program, so that a controller logged
// in to once is logged in again after a restart without asking. What is kept
// is the login's user name, the password's digest (the form the controller
// itself stores; never the password) and the address it was given to, which
// a new session must match before the digest answers its challenge.

#include "controller_messages/login_digest.h"
#include "model/output/node_key.h"

#include <QHostAddress>
#include <QString>

#include <cstdint>
#include <vector>

struct KeptLogin
{
    NodeKey key;
    QString userName;
    LoginDigest digest{};
    QHostAddress host;
    std::uint16_t port = 0;
};

class NodeLoginStore
{
public:
    // Kept at most, so that a damaged or hostile store cannot grow the table.
    static constexpr std::size_t MaxKept = 64;

    virtual ~NodeLoginStore() = default;
    // The credentials kept by an earlier run; unreadable entries are left out.
    virtual std::vector<KeptLogin> load() = 0;
    // Replaces what is kept with these credentials.
    virtual void save(const std::vector<KeptLogin>& logins) = 0;
};
