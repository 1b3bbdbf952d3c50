/*
 * Registers itself as the live-output receiver for its whole lifetime and stores each DMX output
 * event as a pair of controller id and payload. take() first delivers what is still posted, then
 * hands over the frames in arrival order and leaves the list empty.
 */
#pragma once

// Takes every live-output frame posted to it, as the controller
// communications would on the GUI thread.

#include "output/dmx_output_event.h"
#include "output/live_output.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QObject>

#include <cstdint>
#include <utility>
#include <vector>

class FrameReceiver : public QObject
{
public:
    FrameReceiver() { OutputLive::setLiveOutputReceiver(this); }
    ~FrameReceiver() override
    {
        // Unregister before dropping pending events, so that no new frame is addressed to this
        // object afterwards.
        OutputLive::setLiveOutputReceiver(nullptr);
        QCoreApplication::removePostedEvents(this);
    }

    bool event(QEvent* event) override
    {
        if (event->type() != OutputLive::DmxOutputEvent::type())
            return QObject::event(event);
        auto* output = static_cast<OutputLive::DmxOutputEvent*>(event);
        frames.emplace_back(output->getControllerId(), output->getPayload());
        return true;
    }

    std::vector<std::pair<std::uint32_t, QByteArray>> take()
    {
        QCoreApplication::sendPostedEvents(this);
        return std::exchange(frames, {});
    }

    std::vector<std::pair<std::uint32_t, QByteArray>> frames;
};
