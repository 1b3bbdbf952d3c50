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
        deliver(context, std::move(done), false);
        return;
    }
    if (!isModified()) {
        deliver(context, std::move(done), true);
        return;
    }
    if (nodeKey().isNull()) {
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
        const bool taken = result == 0 && self->nodeKey() == key;
        if (taken) {
            self->m_editing = false;
            emit self->nodeChanged();
        }
        if (guard && done)
            done(taken);
    });
}
