#include "pellin_widgets/input/refusal_tip.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QString>
#include <QToolTip>
#include <QWidget>

namespace {

void showNow(QWidget& field, const QString& reason)
{
    QToolTip::showText(field.mapToGlobal(field.rect().bottomLeft()), reason, &field);
}

// Holds a reason found while the focus left its field until the events that
// would hide it have passed: the focus change itself, and the release of the
// button whose press moved the focus. Deletes itself once it has shown the
// reason, or with the field.
class PendingRefusal : public QObject
{
public:
    PendingRefusal(QWidget& field, const QString& reason)
        : QObject(&field)
        , m_field(&field)
        , m_reason(reason)
    {
        if (QGuiApplication::mouseButtons() != Qt::NoButton)
            qApp->installEventFilter(this);
        else
            showSoon();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && QGuiApplication::mouseButtons() == Qt::NoButton) {
            qApp->removeEventFilter(this);
            showSoon();
        }
        return false;
    }

private:
    // After the events being delivered now, which may still move the focus.
    void showSoon()
    {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_field && m_field->isVisible())
                    showNow(*m_field, m_reason);
                deleteLater();
            },
            Qt::QueuedConnection);
    }

    QPointer<QWidget> m_field;
    QString m_reason;
};

} // namespace

void showRefusalTip(QWidget& field, const QString& reason)
{
    // The field, or the spin box or date field whose line edit it is, still
    // has the focus: the user is typing there.
    if (field.hasFocus() || !QApplication::focusWidget() || field.isAncestorOf(QApplication::focusWidget())) {
        showNow(field, reason);
        return;
    }
    new PendingRefusal(field, reason);
}

void showTypedTextRefusal(QWidget& field, const QString& typed, const QString& shown, const QString& keptReason,
                          const QString& emptyReason)
{
    if (shown == typed)
        return;
    showRefusalTip(field, shown.isEmpty() ? emptyReason.arg(typed) : keptReason.arg(typed, shown));
}

QString quotedPaste(const QString& pasted, int longest)
{
    QString shown = pasted.simplified();
    if (shown.size() > longest)
        shown = shown.left(longest) + QChar(0x2026);
    return shown;
}
