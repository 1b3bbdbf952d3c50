#include "node_network/remote_device_editor.h"

#include "node_network/node_controller.h"

#include <QMetaObject>
#include <QPointer>

namespace {

void deliver(QObject* context, std::function<void(bool)> done, bool result)
{
    const QPointer<QObject> guard(context);
    if (!guard || !done)
        return;
    QMetaObject::invokeMethod(
        context, [guard, done = std::move(done), result] {
            if (guard)
                done(result);
        },
        Qt::QueuedConnection);
}

} // namespace

void RemoteDeviceEditor::beginEdit()
{
    m_pending = currentSettings();
    m_editing = true;
}

bool RemoteDeviceEditor::isModified() const
{
    return m_editing && !(m_pending == currentSettings());
}

void RemoteDeviceEditor::commit(QObject* context, std::function<void(bool)> done)
{
    if (m_committing) {
        m_failure = tr("The display settings are still on their way to %1: wait for its answer.").arg(displayName());
        deliver(context, std::move(done), false);
        return;
    }
    m_failure.clear();
    if (!isModified()) {
        deliver(context, std::move(done), true);
        return;
    }
    if (nodeKey().isNull()) {
        m_failure = offlineText();
        deliver(context, std::move(done), false);
        return;
    }
    m_committing = true;
    const DisplaySettings sent = m_pending;
    const NodeKey key = nodeKey();
    const QPointer<RemoteDeviceEditor> self(this);
    const QPointer<QObject> guard(context);
    controller().setDisplaySettingsAsync(key, sent, this, [self, key, sent, guard, done = std::move(done)](int result) {
        if (!self)
            return;
        self->m_committing = false;
        // The device changed meanwhile: its edit is gone, and so is this one.
        const bool replaced = self->nodeKey() != key;
        const bool taken = result == 0 && !replaced;
        if (taken) {
            self->m_editing = false;
            emit self->nodeChanged();
        } else if (result != 0) {
            self->m_failure = self->transferFailureText(result);
        } else {
            self->m_failure = tr("Another station took the place of the one the settings were sent to: "
                                 "its settings were not changed here. Open its display settings again.");
        }
        if (guard && done)
            done(taken);
    });
}
