#pragma once

// Follows one touch station (hardware types 111 to 113) for its display
// settings: the settings the device last reported, refreshed with the node,
// and the pending copy a page edits. A commit sends the pending copy and is
// answered later on the event loop; a failed commit keeps the edit open so
// that the user can try again or cancel. A change of the watched device
// drops the pending copy.

#include "controller_messages/display_settings.h"
#include "node_network/node_watcher.h"

#include <QString>

#include <functional>

class QObject;

class RemoteDeviceEditor : public NodeWatcher
{
    Q_OBJECT

public:
    using NodeWatcher::NodeWatcher;

    // The settings the device last reported (or took from a commit).
    const DisplaySettings& currentSettings() const { return settingsBlock(); }

    // pending := current; an edit is open.
    void beginEdit();
    // The pending copy, edited in place; meaningful while an edit is open.
    DisplaySettings& pendingSettings() { return m_pending; }
    const DisplaySettings& pendingSettings() const { return m_pending; }
    bool isEditing() const { return m_editing; }
    // An edit is open and the pending copy differs from the device's.
    bool isModified() const;
    void cancelEdit() { m_editing = false; }
    bool isCommitting() const { return m_committing; }
    // done(true) without sending when no edit is open or nothing changed
    // (later on the event loop); else the pending copy is sent: once the
    // device took it, it becomes current, the edit closes, nodeChanged is
    // emitted and done(true) follows; on any failure done(false) with the
    // edit kept. A second commit while one is on its way gets done(false)
    // and sends nothing. Nothing is delivered once context is destroyed.
    void commit(QObject* context, std::function<void(bool)> done);
    // Why the last commit that ended in done(false) failed, in words for the
    // user; empty after one that succeeded.
    const QString& failureText() const { return m_failure; }

protected:
    void keyChanged() override { cancelEdit(); }

private:
    DisplaySettings m_pending;
    bool m_editing = false;
    bool m_committing = false;
    QString m_failure;
};
