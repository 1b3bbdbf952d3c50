#pragma once

// How the DALI controller reaches a bus: frames to the node that carries it,
// the answer report of each frame, live level requests, and what the node
// table knows of the node (present, logged in, reporting the device that
// drives the bus). The program's transport is the node table
// (`NodeControllerDaliTransport`); tests put a simulated bus behind it.

#include "dali/dali_backwards_message.h"
#include "node_network/node_controller.h"

#include <QObject>

#include <cstdint>
#include <functional>

namespace Dali {
struct Frame;
}

class DaliTransport : public QObject
{
    Q_OBJECT

public:
    using AnswerHandler = std::function<void(const NodeKey& node, const Dali::BackwardsMessage& answer)>;

    using QObject::QObject;

    // The node and device that reach a host record (array 19 controller or
    // 20 remote device, object id, bus); a null key when it cannot be reached.
    virtual DaliOutputTarget hostAddress(std::uint32_t hostArray, std::uint32_t hostId, std::uint32_t bus) const = 0;
    virtual bool hasNode(const NodeKey& key) const = 0;
    virtual bool isAuthenticated(const NodeKey& key) const = 0;
    virtual bool hasHostDevice(const NodeKey& key, const DaliDeviceId& device) const = 0;

    // True when the frame was written to the node's connection.
    virtual bool sendFrame(const DaliOutputTarget& target, const Dali::Frame& frame) = 0;
    // The one receiver of answer reports; a new one replaces the old.
    virtual void setAnswerHandler(AnswerHandler handler) = 0;
    virtual void setLevel(const DaliOutputTarget& target, std::uint8_t addressType, std::uint8_t address,
                          std::uint8_t level, std::uint8_t option) = 0;
    virtual void clearLevels(const DaliOutputTarget& target) = 0;

signals:
    // A node appeared, went, changed or was logged in or out.
    void nodesChanged(const NodeKey& key);
};
