#pragma once

// What the IO-module runtime is started with: the project's modules folder
// and the two certificate paths its secure connections trust.

#include <QString>

namespace IoM {

struct Configuration
{
    QString modulesFolder;
    QString certificatePath;
    QString certificatePath2;
};

} // namespace IoM
