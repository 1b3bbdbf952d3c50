#include "node_network/node_editor.h"

#include "node_network/node_controller.h"

#include <QPointer>

bool NodeEditor::setInitialCredentials(const QString& userName, const QString& password)
{
    if (hasProject())
        return false;
    return controller().setInitialCredentials(nodeKey(), userName, password) == 0;
}

int NodeEditor::addUser(const QString& name, std::uint32_t groups, const QString& password)
{
    return controller().addUser(nodeKey(), name, groups, password);
}

int NodeEditor::addUserWithDigest(const QString& name, std::uint32_t groups, const LoginDigest& digest)
{
    return controller().addUser(nodeKey(), name, groups, digest);
}

void NodeEditor::deleteUser(const QString& name)
{
    controller().deleteUser(nodeKey(), name);
}

int NodeEditor::modifyUser(const QString& name, const std::optional<QString>& newName, std::uint32_t groups,
                           const std::optional<LoginDigest>& passwordDigest)
{
    return controller().modifyUser(nodeKey(), name, newName, groups, passwordDigest);
}

int NodeEditor::setGuestGroups(std::uint32_t groups)
{
    return controller().setAccountGroups(nodeKey(), groups);
}

bool NodeEditor::setClock(const QDateTime& localTime)
{
    return controller().setClock(nodeKey(), localTime);
}

bool NodeEditor::syncClock()
{
    return controller().setClock(nodeKey(), toNodeLocalTime(QDateTime::currentDateTimeUtc()));
}

void NodeEditor::beginSettingsEdit()
{
    m_edit = networkSettings();
    m_editing = true;
}

bool NodeEditor::isSettingsModified() const
{
    return m_editing && !(m_edit == networkSettings());
}

bool NodeEditor::applySettings()
{
    if (!m_editing || m_edit == networkSettings())
        return true;
    if (controller().configureNetwork(nodeKey(), m_edit) != 0)
        return false;
    setNetworkSettings(m_edit);
    m_editing = false;
    emit nodeChanged();
    return true;
}

void NodeEditor::applySettingsAsync(QObject* context, std::function<void(bool)> done)
{
    const QPointer<QObject> guard(context);
    if (!m_editing || m_edit == networkSettings()) {
        QMetaObject::invokeMethod(
            context, [done = std::move(done)] { done(true); }, Qt::QueuedConnection);
        return;
    }
    const ControllerSettings sent = m_edit;
    const QPointer<NodeEditor> self(this);
    controller().configureNetworkAsync(nodeKey(), sent, context, [self, sent, done = std::move(done)](int result) {
        if (result != 0 || !self) {
            done(false);
            return;
        }
        self->setNetworkSettings(sent);
        self->m_editing = false;
        emit self->nodeChanged();
        done(true);
    });
}
