#pragma once

// The help centre's stack of help contexts, as the modes push and pop them
// (the help centre implements it).

#include <QString>

class HelpContextStack
{
public:
    virtual ~HelpContextStack() = default;
    virtual void pushContext(const QString& name) = 0;
    virtual void popContext() = 0;
};
