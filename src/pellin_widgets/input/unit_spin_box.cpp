/*
 * Reads and writes whole numbers whose unit may stand in the text itself. Checking and reading
 * both strip the text to its bare number through numberOf, put the prefix and suffix back and
 * leave the rest to QSpinBox, so both see the same number. Once setUnitShare gives a top above
 * zero, a number typed with its unit is scaled to the box's maximum instead.
 */
#include "pellin_widgets/input/unit_spin_box.h"

#include <algorithm>

UnitSpinBox::UnitSpinBox(QWidget* parent)
    : QSpinBox(parent)
{
}

QString UnitSpinBox::numberOf(const QString& text, const QString& prefix, const QString& suffix, const QString& unit,
                              bool* partial, const QString& otherSpelling)
{
    if (partial)
        *partial = false;
    QString rest = text;
    if (!prefix.isEmpty() && rest.startsWith(prefix))
        rest.remove(0, prefix.size());
    if (!suffix.isEmpty() && rest.endsWith(suffix))
        rest.chop(suffix.size());
    rest = rest.trimmed();
    if (!otherSpelling.isEmpty() && rest.endsWith(otherSpelling, Qt::CaseInsensitive)) {
        rest.chop(otherSpelling.size());
        return rest.trimmed();
    }
    // The longest start of the unit the text ends in, after the number.
    for (qsizetype letters = std::min(unit.size(), rest.size()); letters > 0; --letters) {
        // Longest first: with the unit "lux", "5 lux" loses three letters, while "5 lu" loses two
        // and is reported as partial.
        if (!rest.endsWith(QStringView(unit).left(letters), Qt::CaseInsensitive))
            continue;
        rest.chop(letters);
        if (partial)
            *partial = letters < unit.size();
        return rest.trimmed();
    }
    return rest;
}

void UnitSpinBox::setUnitShare(int top, const QString& otherSpelling)
{
    // Zero turns shares off, and a negative top counts as zero.
    m_unitTop = std::max(0, top);
    m_otherSpelling = otherSpelling;
}

bool UnitSpinBox::hasTypedUnit(const QString& text) const
{
    QString rest = text;
    // The suffix goes first, so it does not count as a typed unit: with the suffix " K", "80 K"
    // has none.
    if (!suffix().isEmpty() && rest.endsWith(suffix()))
        rest.chop(suffix().size());
    rest = rest.trimmed();
    const QString spelt = unit();
    return (!spelt.isEmpty() && rest.endsWith(spelt, Qt::CaseInsensitive))
           || (!m_otherSpelling.isEmpty() && rest.endsWith(m_otherSpelling, Qt::CaseInsensitive));
}

std::optional<double> UnitSpinBox::shareOf(const QString& text) const
{
    if (m_unitTop <= 0 || !hasTypedUnit(text))
        return std::nullopt;
    bool ok = false;
    const double share =
        locale().toDouble(numberOf(text, prefix(), suffix(), unit(), nullptr, m_otherSpelling), &ok);
    return ok ? std::optional<double>(share) : std::nullopt;
}

QValidator::State UnitSpinBox::validate(QString& text, int& position) const
{
    Q_UNUSED(position);
    bool partial = false;
    const QString number = numberOf(text, prefix(), suffix(), unit(), &partial, m_otherSpelling);
    // An emptied field, or one holding only the unit, must stay editable.
    if (number.isEmpty())
        return QValidator::Intermediate;
    // A share past its top names no value of the box.
    if (const std::optional<double> share = shareOf(text); share && (*share > m_unitTop || *share < 0))
        return QValidator::Invalid;
    // Read as the box reads the number it writes itself.
    QString written = prefix() + number + suffix();
    int end = int(written.size());
    const QValidator::State state = QSpinBox::validate(written, end);
    // A half-typed unit may be typed on, but does not yet count as finished input.
    return partial && state == QValidator::Acceptable ? QValidator::Intermediate : state;
}

int UnitSpinBox::valueFromText(const QString& text) const
{
    const int number =
        QSpinBox::valueFromText(prefix() + numberOf(text, prefix(), suffix(), unit(), nullptr, m_otherSpelling) + suffix());
    if (m_unitTop <= 0 || !hasTypedUnit(text))
        return number;
    // The share of the maximum, rounded half up.
    const qint64 top = m_unitTop;
    // With top 100 and maximum 255, 50 gives (25500 + 100) / 200 = 128, from 127.5. The 64-bit
    // product keeps a large maximum from overflowing.
    return int((qint64(number) * maximum() * 2 + top) / (2 * top));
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
