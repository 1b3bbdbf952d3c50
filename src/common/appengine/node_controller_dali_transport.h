#pragma once

// The DALI controller's transport over the program's node table: frames go
// out as interface commands on the node's session, answer reports come back
// through the node table's DALI receive handler.

#include "common/appengine/dali_transport.h"

#include <QPointer>

class NodeControllerDaliTransport : public DaliTransport
{
    Q_OBJECT

public:
    // The node table is not owned; once it is gone nothing can be sent.
    explicit NodeControllerDaliTransport(NodeController& nodes, QObject* parent = nullptr);
    ~NodeControllerDaliTransport() override;

    DaliOutputTarget hostAddress(std::uint32_t hostArray, std::uint32_t hostId, std::uint32_t bus) const override;
    bool hasNode(const NodeKey& key) const override;
    bool isAuthenticated(const NodeKey& key) const override;
    bool hasHostDevice(const NodeKey& key, const DaliDeviceId& device) const override;
    bool sendFrame(const DaliOutputTarget& target, const Dali::Frame& frame) override;
    void setAnswerHandler(AnswerHandler handler) override;
    void setLevel(const DaliOutputTarget& target, std::uint8_t addressType, std::uint8_t address,
                  std::uint8_t level, std::uint8_t option) override;
    void clearLevels(const DaliOutputTarget& target) override;

private:
    QPointer<NodeController> m_nodes;
};
