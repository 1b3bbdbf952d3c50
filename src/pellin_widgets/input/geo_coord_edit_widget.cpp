#include "pellin_widgets/input/geo_coord_edit_widget.h"

#include "pellin_widgets/input/locale_number_text.h"
#include "pellin_widgets/input/refusal_tip.h"
#include "pellin_widgets/input/validator_typing_filter.h"

#include <QLocale>
#include <QRegularExpressionValidator>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

int maximumDegrees(GeoCoord::Axis axis)
{
    return axis == GeoCoord::Latitude ? 90 : 180;
}

// A captured number as C reads it: digits of any script ("۵۱" as typed in
// Persian, "51" as typed on a Latin keyboard) as Latin ones, the locale's
// decimal sign as a point.
QString latinNumber(const QLocale& locale, const QString& text)
{
    const QChar point = LocaleNumberText::decimalSign(locale);
    QString latin;
    latin.reserve(text.size());
    for (const QChar c : text) {
        if (c.isDigit())
            latin += QChar(u'0' + c.digitValue());
        else if (c == point)
            latin += QLatin1Char('.');
        else
            latin += c;
    }
    return latin;
}

qlonglong integerOf(const QString& text, bool* ok)
{
    return latinNumber(QLocale::c(), text).toLongLong(ok);
}

// A captured whole number; empty or unreadable counts 0.
double wholeOf(const QString& text)
{
    bool ok = false;
    const qlonglong value = integerOf(text, &ok);
    return ok ? double(value < 0 ? -value : value) : 0;
}

double doubleOf(const QLocale& locale, const QString& text, bool* ok)
{
    return QLocale::c().toDouble(latinNumber(locale, text), ok);
}

// A captured number with the locale's decimal sign; empty or unreadable
// counts 0.
double decimalOf(const QLocale& locale, const QString& text)
{
    bool ok = false;
    const double value = doubleOf(locale, text, &ok);
    return ok && std::isfinite(value) ? value : 0;
}

// A whole number of a hint or a refusal, in the locale's digits: "۹۰° S",
// never a Latin 90 beside Persian examples.
QString whole(const QLocale& locale, int number)
{
    return LocaleNumberText::limit(locale, number, 0);
}

} // namespace

QRegularExpression GeoCoordEditWidget::patternFor(GeoCoord::Axis axis)
{
    return patternFor(axis, QLocale());
}

QRegularExpression GeoCoordEditWidget::patternFor(GeoCoord::Axis axis, const QLocale& locale)
{
    const QString hemispheres = axis == GeoCoord::Latitude ? QStringLiteral("NS") : QStringLiteral("EW");
    // Decimals written with the locale's sign: decimal degrees, and seconds
    // to the tenth ("51 30 29,2 N" where a decimal comma is written). Digits
    // in the locale's script or in Latin ones, as the keyboard gives them.
    const QString point = QRegularExpression::escape(QString(LocaleNumberText::decimalSign(locale)));
    return QRegularExpression(
        QStringLiteral("^(?<di>[+-]?\\p{Nd}+)?[\\s\\x{00b0}]\\s*(?<m>\\p{Nd}+)?[\\s'\\x{2032}]\\s*"
                       "(?<s>\\p{Nd}+(?:%2\\p{Nd}+)?)?[\"\\x{2033}]?\\s*(?<h>[%1])?|(?<df>[+-]?\\p{Nd}+(?:%2\\p{Nd}+)?)$")
            .arg(hemispheres, point));
}

GeoCoord GeoCoordEditWidget::parse(const QRegularExpression& pattern, GeoCoord::Axis axis, const QString& text)
{
    return read(pattern, axis, text, QLocale()).coordinate;
}

GeoCoordEditWidget::Reading GeoCoordEditWidget::read(const QRegularExpression& pattern, GeoCoord::Axis axis,
                                                     const QString& text, const QLocale& locale)
{
    const int max = maximumDegrees(axis);
    const QRegularExpressionMatch match = pattern.match(text);
    Reading reading;
    GeoCoord& result = reading.coordinate;
    // The whole angle in seconds as typed, then rounded to the whole seconds
    // the stored record keeps.
    double seconds = 0;
    const QString decimal = match.captured(QStringLiteral("df"));
    if (!decimal.isEmpty()) {
        const double v = decimalOf(locale, decimal);
        result.negative = v < 0 ? 1 : 0;
        seconds = std::fabs(v) * 3600;
    } else {
        const QString degreesText = match.captured(QStringLiteral("di"));
        bool ok = false;
        qlonglong d = integerOf(degreesText, &ok);
        if (!ok)
            d = 0;
        const double degrees = std::min(double(d < 0 ? -d : d), double(max));
        seconds = degrees * 3600;
        // At the limit the minutes and seconds are dropped.
        if (degrees < max) {
            seconds += std::min(wholeOf(match.captured(QStringLiteral("m"))), 59.0) * 60;
            const double typedSeconds = decimalOf(locale, match.captured(QStringLiteral("s")));
            seconds += typedSeconds >= 60 ? 59 : typedSeconds;
        }
        const QString hemisphere = match.captured(QStringLiteral("h"));
        result.negative = (d < 0 || hemisphere == QLatin1String("S") || hemisphere == QLatin1String("W")) ? 1 : 0;
    }
    reading.typedSeconds = seconds;
    const double limit = double(max) * 3600;
    // Within a rounding error of the decimal degrees, a whole second is
    // one: 33.8675 degrees are 121,923 seconds, not 121,922.9999.
    const double kept = std::min(std::round(seconds), limit);
    reading.rounded = std::fabs(std::min(seconds, limit) - kept) > 1e-6;
    const auto whole = static_cast<long long>(kept);
    result.degrees = std::uint8_t(whole / 3600);
    result.minutes = std::uint8_t(whole / 60 % 60);
    result.seconds = std::uint8_t(whole % 60);
    return reading;
}

GeoCoordEditWidget::GeoCoordEditWidget(GeoCoord::Axis axis, QWidget* parent)
    : ProxyWidget<QLineEdit>(parent)
    , m_axis(axis)
    , m_pattern(patternFor(axis, locale()))
    , m_validator(new QRegularExpressionValidator(m_pattern, this))
{
    // Nothing set yet (the default coordinate is unset): shown as 0 degrees
    // north or east, and the first setCoordinate always counts as a change.
    widget()->setValidator(m_validator);
    widget()->setText(m_coordinate.toString(m_axis, locale()));
    widget()->setToolTip(rangeText());
    ValidatorTypingFilter::setReason(*widget(),
                                     tr("\u201c%1\u201d cannot be part of a coordinate here. ") + rangeText());
    ValidatorTypingFilter::setReasonOfTyping(
        *widget(), [this](const QString& typed, const QString& text) { return separatorReason(typed, text); });
    connect(widget(), &QLineEdit::editingFinished, this, &GeoCoordEditWidget::onEditingFinished);
    connect(widget(), &QLineEdit::textEdited, this, [this] { setRoundingNote(QString()); });
    setFocusProxy(widget());
}

GeoCoordEditWidget::~GeoCoordEditWidget() = default;

QString GeoCoordEditWidget::separatorReason(const QString& typed, const QString& text) const
{
    const QLocale here = locale();
    // Digits grouped with a space, as an amount is written ("1 234,5"): the
    // space reads as the step from degrees to minutes and the decimal sign
    // after the minutes is refused, but the space is what is wrong, and the
    // reason blames it.
    static const QRegularExpression grouped(
        QStringLiteral("^[+-]?\\p{Nd}{1,3}(?:[\\s\\x{00a0}\\x{202f}]\\p{Nd}{3})+(?:[.,\\x{066b}]\\p{Nd}*)?$"));
    if (grouped.match(text).hasMatch())
        return tr("\u201c%1\u201d groups its digits with a space: a coordinate is written without one in its "
                  "number (%2), and a space parts the degrees from the minutes (%4 %5 %3 N).")
            .arg(text, LocaleNumberText::limit(here, 51.5, 1), LocaleNumberText::limit(here, 26.5, 1),
                 whole(here, 51), whole(here, 30));
    // The decimal sign of the other convention ("52.5" where a decimal comma
    // is written): said as such, not as a character the field never takes.
    if (!typed.contains(LocaleNumberText::otherDecimalSign(here)))
        return QString();
    return tr("\u201c%1\u201d cannot be part of a coordinate here. Decimals are written with \u201c%2\u201d "
              "(%3).")
        .arg(typed, QString(LocaleNumberText::decimalSign(here)), LocaleNumberText::limit(here, 51.5, 1));
}

void GeoCoordEditWidget::setRefused(bool refused)
{
    if (!refused)
        widget()->setToolTip(m_roundingNote.isEmpty() ? rangeText() : m_roundingNote);
    if (refused == m_refused)
        return;
    m_refused = refused;
    emit refusedTextChanged(refused);
}

void GeoCoordEditWidget::setRoundingNote(const QString& note)
{
    if (note == m_roundingNote)
        return;
    m_roundingNote = note;
    if (!m_refused)
        widget()->setToolTip(note.isEmpty() ? rangeText() : note);
    emit roundingNoteChanged(note);
}

QString GeoCoordEditWidget::rangeText() const
{
    // The examples written as the locale writes numbers.
    const QLocale here = locale();
    const auto number = [&here](double value, int decimals) { return LocaleNumberText::limit(here, value, decimals); };
    return m_axis == GeoCoord::Latitude
               ? tr("From %4° S to %4° N, as decimal degrees (%1; %2) or degrees, minutes and seconds (%5 %6 %3 "
                    "N)")
                     .arg(number(51.5, 1), number(-33.87, 2), number(26.5, 1), whole(here, 90), whole(here, 51),
                          whole(here, 30))
               : tr("From %4° W to %4° E, as decimal degrees (%1; %2) or degrees, minutes and seconds "
                    "(%5 %6 %3 W)")
                     .arg(number(-0.1278, 4), number(151.2, 1), number(39.5, 1), whole(here, 180), whole(here, 0),
                          whole(here, 7));
}

void GeoCoordEditWidget::setCoordinate(const GeoCoord& coordinate)
{
    if (coordinate == m_coordinate)
        return;
    m_coordinate = coordinate;
    setRoundingNote(QString());
    setRefused(false);
    widget()->setText(m_coordinate.toString(m_axis, locale()));
    emit coordinateChanged(m_coordinate);
}

bool GeoCoordEditWidget::isInRange(const QRegularExpression& pattern, GeoCoord::Axis axis, const QString& text)
{
    return isInRange(pattern, axis, text, QLocale());
}

bool GeoCoordEditWidget::isInRange(const QRegularExpression& pattern, GeoCoord::Axis axis, const QString& text,
                                   const QLocale& locale)
{
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    const double max = maximumDegrees(axis);
    const QString decimal = match.captured(QStringLiteral("df"));
    if (!decimal.isEmpty()) {
        bool ok = false;
        const double degrees = doubleOf(locale, decimal, &ok);
        return ok && std::fabs(degrees) <= max;
    }
    const QString degreesText = match.captured(QStringLiteral("di"));
    if (degreesText.isEmpty())
        return true;
    bool ok = false;
    const qlonglong degrees = integerOf(degreesText, &ok);
    if (!ok || std::fabs(double(degrees)) > max)
        return false;
    // The minutes and seconds count at the limit too: 90° 0′ 0.1″ is
    // beyond a pole.
    if (std::fabs(double(degrees)) < max)
        return true;
    return wholeOf(match.captured(QStringLiteral("m"))) == 0
           && decimalOf(locale, match.captured(QStringLiteral("s"))) == 0;
}

bool GeoCoordEditWidget::hasMinutesAndSecondsInRange(const QString& text) const
{
    // Read alone they would be limited to 59: 45 75 0 would become 45° 59′.
    const QRegularExpressionMatch match = m_pattern.match(text);
    const QString minutes = match.captured(QStringLiteral("m"));
    bool ok = false;
    if (!minutes.isEmpty() && (integerOf(minutes, &ok) > 59 || !ok))
        return false;
    const QString seconds = match.captured(QStringLiteral("s"));
    return seconds.isEmpty() || (doubleOf(locale(), seconds, &ok) < 60 && ok);
}

void GeoCoordEditWidget::onEditingFinished()
{
    if (!m_pattern.isValid())
        return;
    // An untouched field shows a coordinate that is not set as 0 degrees:
    // leaving it sets nothing.
    if (m_coordinate.negative == GeoCoord::UnsetHemisphere && !widget()->isModified())
        return;
    // A place beyond the poles or the date line is a typing error: the typed
    // text stays for correction, the reason is shown at the field, and
    // nothing is reported.
    const QString typed = widget()->text();
    const QLocale here = locale();
    QString reason;
    if (m_refusesOutOfRange && !isInRange(m_pattern, m_axis, typed, here))
        reason = m_axis == GeoCoord::Latitude
                     ? tr("%1 is beyond a pole: a latitude is from %2° S to %2° N.").arg(typed, whole(here, 90))
                     : tr("%1 is beyond the date line: a longitude is from %2° W to %2° E.").arg(typed, whole(here, 180));
    else if (m_refusesOutOfRange && !hasMinutesAndSecondsInRange(typed))
        reason = tr("%1 has more than %2 minutes or seconds: a degree has %3 minutes, a minute %3 seconds.")
                     .arg(typed, whole(here, 59), whole(here, 60));
    if (!reason.isEmpty()) {
        widget()->setToolTip(reason);
        showRefusalTip(*widget(), widget()->toolTip());
        setRefused(true);
        return;
    }
    if (m_refused)
        QToolTip::hideText();
    const Reading reading = read(m_pattern, m_axis, typed, locale());
    m_coordinate = reading.coordinate;
    const QString shown = m_coordinate.toString(m_axis, locale());
    // The project keeps whole seconds: a tenth typed is rounded, and said.
    setRoundingNote(reading.rounded
                        ? tr("%1 is kept as %2: the project stores a coordinate to the whole second.").arg(typed, shown)
                        : QString());
    setRefused(false);
    widget()->setText(shown);
    if (reading.rounded)
        showRefusalTip(*widget(), m_roundingNote);
    emit coordinateChanged(m_coordinate);
}
