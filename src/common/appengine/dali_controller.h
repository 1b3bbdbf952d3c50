#pragma once

// The DALI operations the program runs on a controller's DALI interface
// (queries, addressing, tests), one at a time; without an interface it is
// offline.

#include <QObject>

class NodeController;
class PatchCache;

class DaliController : public QObject
{
    Q_OBJECT

public:
    DaliController(NodeController& nodes, PatchCache& patchCache, QObject* parent = nullptr);
    ~DaliController() override;

    bool isOnline() const { return false; }

signals:
    void onlineStateChanged(bool online);
    void interfaceChanged(int interfaceId);

private:
    NodeController& m_nodes;
    PatchCache& m_patchCache;
};
