#include "node_network/node_editor.h"

#include "node_network/node_controller.h"

#include <QPointer>

void NodeEditor::beginSettingsEdit()
{
    m_edit = networkSettings();
    m_editing = true;
}

bool NodeEditor::isSettingsModified() const
{
    return m_editing && !(m_edit == networkSettings());
}

void NodeEditor::applySettingsAsync(QObject* context, std::function<void(bool)> done)
{
    applySettingsWithResult(context, [done = std::move(done)](int result) { done(result == 0); });
}

void NodeEditor::applySettingsWithResult(QObject* context, std::function<void(int)> done)
{
    const QPointer<QObject> guard(context);
    if (!m_editing || m_edit == networkSettings()) {
        QMetaObject::invokeMethod(
            context, [done = std::move(done)] { done(0); }, Qt::QueuedConnection);
        return;
    }
    const ControllerSettings sent = m_edit;
    const QPointer<NodeEditor> self(this);
    controller().configureNetworkAsync(nodeKey(), sent, context, [self, sent, done = std::move(done)](int result) {
        if (!self) {
            done(result == 0 ? 1 : result);
            return;
        }
        if (result != 0) {
            done(result);
            return;
        }
        self->setNetworkSettings(sent);
        self->m_editing = false;
        emit self->nodeChanged();
        done(0);
    });
}
