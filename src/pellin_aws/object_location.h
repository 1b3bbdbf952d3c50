#pragma once

// One object of the object store.

#include <QString>

namespace PellinS3 {

struct ObjectLocation
{
    QString region;
    QString bucket;
    QString key;
};

} // namespace PellinS3
