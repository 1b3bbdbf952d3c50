#pragma once

// The walkthroughs the program offers, by UUID; a new sequence of steps is
// made each time one is started.

#include <QUuid>

#include <functional>
#include <map>
#include <memory>

class WalkthroughSequence;

class WalkthroughLibrary
{
public:
    using Factory = std::function<std::unique_ptr<WalkthroughSequence>()>;

    WalkthroughLibrary();
    ~WalkthroughLibrary();

    // None for a UUID the library does not know.
    std::unique_ptr<WalkthroughSequence> createSequence(const QUuid& uuid) const;
    bool contains(const QUuid& uuid) const;
    // Makes the walkthrough of that UUID known (replacing an earlier one).
    void add(const QUuid& uuid, Factory factory);

private:
    std::map<QUuid, Factory> m_factories;
};
