#pragma once

// The changes a user makes to one node: credentials, user accounts, clock,
// and the network and service settings through an edit copy committed in one
// request.

#include "controller_messages/controller_settings.h"
#include "controller_messages/login_digest.h"
#include "node_network/node_watcher.h"

#include <functional>
#include <optional>

class NodeEditor : public NodeWatcher
{
    Q_OBJECT

public:
    using NodeWatcher::NodeWatcher;

    bool setInitialCredentials(const QString& userName, const QString& password);
    int addUser(const QString& name, std::uint32_t groups, const QString& password);
    // The same with the password already digested (the user editor's way).
    int addUserWithDigest(const QString& name, std::uint32_t groups, const LoginDigest& digest);
    void deleteUser(const QString& name);
    int modifyUser(const QString& name, const std::optional<QString>& newName, std::uint32_t groups,
                   const std::optional<LoginDigest>& passwordDigest);
    int setGuestGroups(std::uint32_t groups);
    bool setClock(const QDateTime& localTime);
    bool syncClock();

    void beginSettingsEdit();
    ControllerSettings& editedSettings() { return m_edit; }
    bool isEditing() const { return m_editing; }
    bool isSettingsModified() const;
    void cancelSettingsEdit() { m_editing = false; }
    // True without a request when nothing changed; false (the edit kept) when
    // the node refused or did not answer.
    bool applySettings();
    // The same without waiting: done(true) once the node took the settings
    // (they become current and nodeChanged follows), done(false) with the
    // edit kept when it refused or did not answer; at once (later on the
    // event loop) when nothing changed. Nothing is delivered once context
    // is destroyed.
    void applySettingsAsync(QObject* context, std::function<void(bool)> done);

protected:
    void keyChanged() override { cancelSettingsEdit(); }

private:
    ControllerSettings m_edit;
    bool m_editing = false;
};
