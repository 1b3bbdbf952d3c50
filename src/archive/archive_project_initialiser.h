#pragma once

// The base of what a new project starts from: each product's initialiser
// derives from it and carries the choices of its new-project wizard.

class ArchiveProjectInitialiser
{
public:
    ArchiveProjectInitialiser() = default;
    virtual ~ArchiveProjectInitialiser() = default;
    ArchiveProjectInitialiser(const ArchiveProjectInitialiser&) = default;
    ArchiveProjectInitialiser& operator=(const ArchiveProjectInitialiser&) = default;
};
