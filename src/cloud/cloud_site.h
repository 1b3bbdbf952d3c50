#pragma once

// A site of the remote-site service (the service calls it a project).

#include <QString>

namespace Cloud {

struct Site
{
    QString id;
    QString name;

    friend bool operator==(const Site&, const Site&) = default;
};

} // namespace Cloud
