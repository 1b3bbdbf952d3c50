#pragma once

// The node controller as its entries know it: the parent that owns them, the
// key each entry is known under, and where an entry hands what its session
// brings (messages, a session up or lost, transfer progress and results). An
// entry knows only this, so the controller that makes and drives the entries
// stays above them.

#include "model/output/node_key.h"

#include <QObject>

#include <cstdint>
#include <optional>

class NodeEntry;
class QByteArray;

class NodeEntryOwner : public QObject
{
public:
    using QObject::QObject;

    // The key the entry is known under; none once it left the table.
    virtual std::optional<NodeKey> findByEntry(const NodeEntry* entry) const = 0;
    // A message of an up session.
    virtual void handleMessage(const QByteArray& message, NodeEntry* entry) = 0;
    // A new session logs in again with the credential remembered for the node.
    virtual void authenticateWithStoredPassword(const NodeKey& key, NodeEntry* entry) = 0;
    virtual void onUploadFinished(NodeEntry* entry, std::uint32_t kind, int result) = 0;

    // What the owner announces for the entry's node.
    virtual void announceConnected(const NodeKey& key) = 0;
    virtual void announceConfigChanged(const NodeKey& key) = 0;
    // The entry's session, up before, broke: closed, failed or silent.
    virtual void announceSessionLost(const NodeKey& key, NodeEntry* entry) = 0;
    virtual void announceUploadProgress(const NodeKey& key, int progress, int total) = 0;
    virtual void announceDownloadProgress(const NodeKey& key, int progress, int total) = 0;
    virtual void announceDownloadResult(const NodeKey& key, int result) = 0;
    // The session of a unit reached at a typed address came up and the unit
    // did not name itself on it in time; the session is closed.
    virtual void announceIdentityUnanswered(NodeEntry* entry) = 0;
    // The session of a unit reached at a typed address came up before the
    // table knows which unit it is: it waits for the unit to name itself.
    virtual void announceAwaitingIdentity(NodeEntry* entry) = 0;
    // Something took the entry's connection and opened no session on it (it
    // closed it, or sent nothing a controller sends first, in time): no
    // controller listens there.
    virtual void announceSessionUnopened(NodeEntry* entry) = 0;
};
