#pragma once

// Makes one controller or device flash its identification light, ending it on
// the controller when stopped.

#include <QObject>

class NodeController;

class NodeBeacon : public QObject
{
    Q_OBJECT

public:
    explicit NodeBeacon(NodeController& nodes, QObject* parent = nullptr);
    ~NodeBeacon() override;

private:
    NodeController& m_nodes;
};
