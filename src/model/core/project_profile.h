#pragma once

// The project's name, author and notes; copied whole.

#include <QString>

struct ProjectProfile
{
    QString name;
    QString author;
    // May hold line breaks.
    QString notes;

    bool operator==(const ProjectProfile&) const = default;
};
