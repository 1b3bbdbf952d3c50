#pragma once

// The DALI operations the program runs on a controller's DALI interface
// (queries, addressing, tests), one at a time; without an interface it is
// offline.

#include <QObject>

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive
class NodeController;
class PatchCache;

class DaliController : public QObject
{
    Q_OBJECT

public:
    DaliController(NodeController& nodes, PatchCache& patchCache, QObject* parent = nullptr);
    ~DaliController() override;

    bool isOnline() const { return false; }

    // Follow the open project's edits.
    void onControllerChanged(const Archive::ObjectChangeSignal& signal);
    void onRemoteDeviceArrayChanged(const Archive::ArrayChangeSignal& signal);

signals:
    void onlineStateChanged(bool online);
    void interfaceChanged(int interfaceId);

private:
    NodeController& m_nodes;
    PatchCache& m_patchCache;
};
