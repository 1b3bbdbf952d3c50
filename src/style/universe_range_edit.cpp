#include "style/universe_range_edit.h"

#include "pellin_core/number_ranges.h"
#include "pellin_widgets/input/validator_typing_filter.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

constexpr int ArtNetKind = int(OutputProtocol::ArtNet);
constexpr int WendlornKind = int(OutputProtocol::Wendlorn);

// The numbers each kind takes as entered.
struct NumberLimits
{
    std::uint32_t lowest;
    std::uint32_t highest;
};

NumberLimits limitsOf(int kind)
{
    if (kind == ArtNetKind)
        return {0, 32767};
    if (kind == WendlornKind)
        return {1, 64};
    return {1, 63999};
}

QString numberPattern(int kind)
{
    if (kind == ArtNetKind)
        return QStringLiteral(R"((\d{1,4}|[1-2]\d{4}|3[0-1]\d{3}|32[0-6]\d{2}|327[0-5]\d|3276[0-7]))");
    if (kind == WendlornKind)
        return QStringLiteral(R"(([1-9]|[1-5][0-9]|6[0-4]))");
    return QStringLiteral(R"(([1-9]\d{0,3}|[1-5]\d{4}|6[0-3]\d{3}))");
}

} // namespace

UniverseRangeEdit::UniverseRangeEdit(QWidget* parent)
    : QLineEdit(parent)
    , m_validator(new QRegularExpressionValidator(this))
{
    setValidator(m_validator);
}

UniverseRangeEdit::~UniverseRangeEdit() = default;

QString UniverseRangeEdit::rangePattern(int kind)
{
    return QStringLiteral(R"(^%1\s*(-\s*%1)?(,\s*%1\s*(-\s*%1)?)*$)").arg(numberPattern(kind));
}

void UniverseRangeEdit::setKind(int kind)
{
    m_kind = kind;
    if (kind == int(OutputProtocol::Dmx)) {
        clear();
        setPlaceholderText(QStringLiteral("1"));
        return;
    }
    setPlaceholderText(tr("e.g. 1-4, 8, 10"));
    m_validator->setRegularExpression(QRegularExpression(rangePattern(kind)));
    const NumberLimits limits = limitsOf(kind);
    ValidatorTypingFilter::setReason(
        *this, tr("\u201c%1\u201d cannot be typed here: type universe numbers from "
                  "%2 to %3, and ranges of them, as 1-4, 8, 10.")
                   .arg(QStringLiteral("%1"), QString::number(limits.lowest), QString::number(limits.highest)));
    QString current = text();
    int position = 0;
    if (m_validator->validate(current, position) == QValidator::Invalid) {
        m_validator->fixup(current);
        position = 0;
        if (m_validator->validate(current, position) == QValidator::Invalid)
            current.clear();
        setText(current);
    }
    // The field is typed in at once where it shows; a field still being
    // built gets the focus from its page as that shows.
    if (isVisible())
        setFocus(Qt::OtherFocusReason);
    selectAll();
}

QList<Universe::Address> UniverseRangeEdit::universes() const
{
    QList<Universe::Address> addresses;
    if (m_kind < 0 || m_kind > 0xFFFF || text().trimmed().isEmpty())
        return addresses;
    bool ok = false;
    const std::vector<NumberRange> ranges = parseNumberRanges(text(), &ok);
    if (!ok || ranges.empty())
        return addresses;
    const NumberLimits limits = limitsOf(m_kind);
    qsizetype count = 0;
    for (const NumberRange& range : ranges) {
        if (range.first < limits.lowest || range.second > limits.highest)
            return {};
        count += qsizetype(range.second) - range.first + 1;
        if (count > MaximumUniverses)
            return {};
    }
    // Art-Net numbers start at 0; the other kinds are entered from 1 and stored from 0.
    const std::uint32_t offset = m_kind == ArtNetKind ? 0 : 1;
    const auto protocol = OutputProtocol(m_kind);
    addresses.reserve(count);
    for (const NumberRange& range : ranges)
        for (std::uint32_t number = range.first; number <= range.second; ++number)
            addresses.append(Universe::Address(protocol, number - offset, 0));
    return addresses;
}
