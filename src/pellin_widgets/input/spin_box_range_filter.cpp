#include "pellin_widgets/input/spin_box_range_filter.h"

#include "pellin_widgets/input/refusal_tip.h"

#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>

namespace {

struct Range
{
    QString prefix, suffix;
    double maximum = 0;
    QString maximumText;
};

// The prefix, suffix and maximum of an integer or decimal spin box; false for
// any other kind.
bool rangeOf(const QAbstractSpinBox& box, Range& range)
{
    // The maximum written as the box writes its numbers.
    QLocale locale = box.locale();
    if (!box.isGroupSeparatorShown())
        locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    if (const auto* whole = qobject_cast<const QSpinBox*>(&box)) {
        range = {whole->prefix(), whole->suffix(), double(whole->maximum()), locale.toString(whole->maximum())};
        return true;
    }
    if (const auto* decimal = qobject_cast<const QDoubleSpinBox*>(&box)) {
        range = {decimal->prefix(), decimal->suffix(), decimal->maximum(),
                 locale.toString(decimal->maximum(), 'f', decimal->decimals())};
        return true;
    }
    return false;
}

} // namespace

void SpinBoxRangeFilter::install(QAbstractSpinBox& box)
{
    if (box.findChild<SpinBoxRangeFilter*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    box.installEventFilter(new SpinBoxRangeFilter(box));
}

SpinBoxRangeFilter::SpinBoxRangeFilter(QAbstractSpinBox& box)
    : QObject(&box)
    , m_box(box)
{
}

QString SpinBoxRangeFilter::textAfterTyping(const QAbstractSpinBox& box, const QString& typed)
{
    const QLineEdit* line = box.findChild<QLineEdit*>();
    Range range;
    if (!line || !rangeOf(box, range))
        return QString();
    QString text = line->text();
    if (line->hasSelectedText())
        text.replace(line->selectionStart(), line->selectedText().size(), typed);
    else
        text.insert(line->cursorPosition(), typed);
    if (!range.prefix.isEmpty() && text.startsWith(range.prefix))
        text.remove(0, range.prefix.size());
    if (!range.suffix.isEmpty() && text.endsWith(range.suffix))
        text.chop(range.suffix.size());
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
    Range range;
    if (typed.size() != 1 || !typed.front().isDigit() || !rangeOf(m_box, range))
        return false;
    const QString digits = textAfterTyping(m_box, typed);
    bool ok = false;
    const double number = m_box.locale().toDouble(digits, &ok);
    if (!ok || number <= range.maximum)
        return false;
    showRefusalTip(m_box, tr("%1 is more than %2, the largest this field takes.").arg(digits, range.maximumText));
    return false;
}
