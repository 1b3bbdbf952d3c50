#pragma once

// The network and service settings a user changes on one node, through an
// edit copy committed in one request. The node's accounts and clock are
// changed through the node controller's requests for the watched key.

#include "controller_messages/controller_settings.h"
#include "node_network/node_watcher.h"

#include <functional>

class NodeEditor : public NodeWatcher
{
    Q_OBJECT

public:
    using NodeWatcher::NodeWatcher;

    void beginSettingsEdit();
    ControllerSettings& editedSettings() { return m_edit; }
    bool isEditing() const { return m_editing; }
    bool isSettingsModified() const;
    void cancelSettingsEdit() { m_editing = false; }
    // Sends the edit: done(true) once the node took the settings
    // (they become current and nodeChanged follows), done(false) with the
    // edit kept when it refused or did not answer; at once (later on the
    // event loop) when nothing changed. Nothing is delivered once context
    // is destroyed.
    void applySettingsAsync(QObject* context, std::function<void(bool)> done);
    // The same with the request's result: 0 when the node took the
    // settings, else the node's answer (or the node controller's code for
    // no connection or no answer in time).
    void applySettingsWithResult(QObject* context, std::function<void(int)> done);

protected:
    void keyChanged() override { cancelSettingsEdit(); }

private:
    ControllerSettings m_edit;
    bool m_editing = false;
};
