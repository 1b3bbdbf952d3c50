#pragma once

// The walkthroughs the program offers, by UUID; a walkthrough is created when
// it is started.

class QUuid;
class VeskoAppEngine;

class WalkthroughLibrary
{
public:
    explicit WalkthroughLibrary(VeskoAppEngine& engine);
    ~WalkthroughLibrary();

    // Whether a walkthrough of that UUID exists.
    bool contains(const QUuid& uuid) const;

private:
    VeskoAppEngine& m_engine;
};
