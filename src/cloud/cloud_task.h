#pragma once

// A task of the chosen site on the remote-site service.

#include <QString>
#include <QUuid>

namespace Cloud {

struct Task
{
    // The null UUID when the service's id is not a UUID text.
    QUuid id;
    QString name;

    friend bool operator==(const Task&, const Task&) = default;
};

} // namespace Cloud
