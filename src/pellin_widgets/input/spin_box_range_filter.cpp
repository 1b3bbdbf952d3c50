#include "pellin_widgets/input/spin_box_range_filter.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>
#include <QToolTip>

void SpinBoxRangeFilter::install(QSpinBox& box)
{
    box.installEventFilter(new SpinBoxRangeFilter(box));
}

SpinBoxRangeFilter::SpinBoxRangeFilter(QSpinBox& box)
    : QObject(&box)
    , m_box(box)
{
}

QString SpinBoxRangeFilter::textAfterTyping(const QSpinBox& box, const QString& typed)
{
    const QLineEdit* line = box.findChild<QLineEdit*>();
    if (!line)
        return QString();
    QString text = line->text();
    if (line->hasSelectedText())
        text.replace(line->selectionStart(), line->selectedText().size(), typed);
    else
        text.insert(line->cursorPosition(), typed);
    if (!box.prefix().isEmpty() && text.startsWith(box.prefix()))
        text.remove(0, box.prefix().size());
    if (!box.suffix().isEmpty() && text.endsWith(box.suffix()))
        text.chop(box.suffix().size());
    text.remove(box.locale().groupSeparator());
    return text.trimmed();
}

bool SpinBoxRangeFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_box || event->type() != QEvent::KeyPress || m_box.isReadOnly())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString typed = key->text();
    if (typed.size() != 1 || !typed.front().isDigit())
        return false;
    const QString digits = textAfterTyping(m_box, typed);
    // Past 18 digits the text is past every range a spin box can have.
    bool ok = digits.size() > 18;
    const qint64 number = ok ? 0 : m_box.locale().toLongLong(digits, &ok);
    if (!ok || (digits.size() <= 18 && number <= m_box.maximum()))
        return false;
    QToolTip::showText(m_box.mapToGlobal(m_box.rect().bottomLeft()),
                       tr("%1 is more than %2, the largest this field takes.").arg(digits).arg(m_box.maximum()),
                       &m_box);
    return false;
}
