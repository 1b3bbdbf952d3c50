#include "appengine/walkthrough/walkthrough_executor.h"

WalkthroughExecutor::WalkthroughExecutor()
{
}

WalkthroughExecutor::~WalkthroughExecutor() = default;

bool WalkthroughExecutor::filterEvent(QObject*, QEvent*)
{
    return false;
}
