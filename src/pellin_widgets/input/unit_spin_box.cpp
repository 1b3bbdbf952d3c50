#include "pellin_widgets/input/unit_spin_box.h"

#include <algorithm>

UnitSpinBox::UnitSpinBox(QWidget* parent)
    : QSpinBox(parent)
{
}

QString UnitSpinBox::numberOf(const QString& text, const QString& prefix, const QString& suffix, const QString& unit,
                              bool* partial)
{
    if (partial)
        *partial = false;
    QString rest = text;
    if (!prefix.isEmpty() && rest.startsWith(prefix))
        rest.remove(0, prefix.size());
    if (!suffix.isEmpty() && rest.endsWith(suffix))
        rest.chop(suffix.size());
    rest = rest.trimmed();
    // The longest start of the unit the text ends in, after the number.
    for (qsizetype letters = std::min(unit.size(), rest.size()); letters > 0; --letters) {
        if (!rest.endsWith(QStringView(unit).left(letters), Qt::CaseInsensitive))
            continue;
        rest.chop(letters);
        if (partial)
            *partial = letters < unit.size();
        return rest.trimmed();
    }
    return rest;
}

QValidator::State UnitSpinBox::validate(QString& text, int& position) const
{
    Q_UNUSED(position);
    bool partial = false;
    const QString number = numberOf(text, prefix(), suffix(), unit(), &partial);
    if (number.isEmpty())
        return QValidator::Intermediate;
    // Read as the box reads the number it writes itself.
    QString written = prefix() + number + suffix();
    int end = int(written.size());
    const QValidator::State state = QSpinBox::validate(written, end);
    return partial && state == QValidator::Acceptable ? QValidator::Intermediate : state;
}

int UnitSpinBox::valueFromText(const QString& text) const
{
    return QSpinBox::valueFromText(prefix() + numberOf(text, prefix(), suffix(), unit()) + suffix());
}

QString UnitSpinBox::textFromValue(int value) const
{
    const QString number = QSpinBox::textFromValue(value);
    return m_unitShown ? number + shownUnit() : number;
}

void UnitSpinBox::setUnitShown(bool shown)
{
    if (shown == m_unitShown)
        return;
    m_unitShown = shown;
    // The text is written again with or without it, as a new suffix has it
    // written.
    setSuffix(suffix());
}
