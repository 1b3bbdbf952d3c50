#pragma once

// The walkthroughs the program offers, by UUID; a walkthrough object is made
// each time one is started.

#include <QUuid>

#include <functional>
#include <map>
#include <memory>

class QUuid;
class Walkthrough;

class WalkthroughLibrary
{
public:
    WalkthroughLibrary();
    ~WalkthroughLibrary();

    // Null for a UUID the library does not know.
    std::unique_ptr<Walkthrough> create(const QUuid& uuid) const;
    bool contains(const QUuid& uuid) const;
    // Makes the walkthrough of that UUID known (replacing an earlier one).
    void add(const QUuid& uuid, std::function<std::unique_ptr<Walkthrough>()> factory);

private:
    std::map<QUuid, std::function<std::unique_ptr<Walkthrough>()>> m_factories;
};
