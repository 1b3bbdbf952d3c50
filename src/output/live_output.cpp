#include "output/live_output.h"

#include "output/dali_output_event.h"
#include "pellin_core/thread_sanitizer.h"

#include <QCoreApplication>

#include <atomic>

namespace OutputLive {

namespace {

std::atomic<QObject*> g_receiver{nullptr};

} // namespace

void setLiveOutputReceiver(QObject* receiver)
{
    g_receiver.store(receiver);
}

bool isLiveOutputOn()
{
    return g_receiver.load() != nullptr;
}

QObject* liveOutputReceiver()
{
    return g_receiver.load();
}

void postDaliOutput(const Dali::Command& command)
{
    QObject* receiver = g_receiver.load();
    if (!receiver)
        return;
    auto* event = new DaliOutputEvent(command);
    Pellin::threadSanitizerRelease(event);
    QCoreApplication::postEvent(receiver, event);
}

} // namespace OutputLive
