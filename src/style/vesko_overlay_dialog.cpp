/*
 * Turns key presses and a close of the host's window into one stored QVariant. Those events reach
 * the virtual accept() or reject(), which here call done(); it stores the value, announces it and
 * hides the dialog. exec() waits on that same path in a nested event loop and returns what was
 * stored.
 */
#include "style/vesko_overlay_dialog.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>

VeskoOverlayDialog::VeskoOverlayDialog(QWidget* host) : VeskoOverlayWidget(host)
{
    setFrameSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
}

QAccessibleInterface* VeskoOverlayDialog::createAccessible(const QString& className, QObject* object)
{
    // Qt tries the class names up the inheritance chain, so a subclass also arrives under this
    // name unless a factory answered for its own.
    if (className != QLatin1String("VeskoOverlayDialog"))
        return nullptr;
    auto* dialog = qobject_cast<VeskoOverlayDialog*>(object);
    return dialog ? new QAccessibleWidget(dialog, QAccessible::Dialog) : nullptr;
}

void VeskoOverlayDialog::done(const QVariant& value)
{
    m_result = value;
    // A receiver of `finished` may delete the dialog.
    const QPointer<VeskoOverlayDialog> self(this);
    emit finished(m_result);
    if (self)
        hide();
}

void VeskoOverlayDialog::accept()
{
    done(QVariant());
}

void VeskoOverlayDialog::reject()
{
    done(QVariant());
}

QVariant VeskoOverlayDialog::exec()
{
    // Drops the result of an earlier run, so that a dialog hidden without done() returns an
    // invalid value.
    m_result = QVariant();
    const QPointer<VeskoOverlayDialog> self(this);
    QEventLoop loop;
    connect(this, &VeskoOverlayDialog::hidden, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    // A dialog over a host that is not on screen is never hidden, having
    // never been visible: its end is the result itself.
    connect(this, &VeskoOverlayDialog::finished, &loop, &QEventLoop::quit);
    show();
    loop.exec();
    return self ? self->m_result : QVariant();
}

bool VeskoOverlayDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window() && event->type() == QEvent::Close) {
        reject();
        event->ignore();
        return true;
    }
    return VeskoOverlayWidget::eventFilter(watched, event);
}

void VeskoOverlayDialog::keyPressEvent(QKeyEvent* event)
{
    event->ignore();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        event->accept();
        break;
    case Qt::Key_Escape:
        reject();
        event->accept();
        break;
    default:
        break;
    }
}

void VeskoOverlayDialog::hideEvent(QHideEvent* event)
{
    // Gives the focus back before `hidden` is heard; the base overlay's hideEvent() is skipped
    // because it would uncover the host again.
    uncoverHost();
    QWidget::hideEvent(event);
    emit hidden();
}
