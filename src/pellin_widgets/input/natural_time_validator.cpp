#include "pellin_widgets/input/natural_time_validator.h"

#include "pellin_core/duration_text.h"

#include <QLocale>
#include <QRegularExpression>
#include <QRegularExpressionMatch>

#include <algorithm>
#include <cmath>

namespace {

const QString& durationPatternText()
{
    static const QString text = QStringLiteral(
        R"(((\d+:)?(\d+:)?(\d*(\.(\d{1,2})?)?)?)|(((\d+)?\.?(\d*)h)?((\d+)?\.?(\d*)m)?(\d*(\.(\d*)?)?s?)?))");
    return text;
}

const QRegularExpression& durationPattern()
{
    static const QRegularExpression pattern(durationPatternText());
    return pattern;
}

const QRegularExpression& timeOfDayPattern()
{
    static const QRegularExpression pattern(durationPatternText()
                                            + QStringLiteral(R"(|(((1[0-2])|([0-9]))(:[0-5][0-9]){0,2}(\.\d{1,2})?[ap]m))"));
    return pattern;
}

const QRegularExpression& clockForm()
{
    static const QRegularExpression form(QStringLiteral(R"(^(\d\d?)(?::(\d\d))?(?::(\d\d))?(?:\.(\d*))?([ap]m)$)"));
    return form;
}

const QRegularExpression& colonForm()
{
    static const QRegularExpression form(
        QStringLiteral(R"(^(?:(\d+):)?(?:(\d+):)?(?:(\d*)(?:\.(\d{1,2})?)?)?$)"));
    return form;
}

const QRegularExpression& unitForm()
{
    static const QRegularExpression form(
        QStringLiteral(R"(^(?:((?:\d+)?\.?(?:\d*))h)?(?:((?:\d+)?\.?(?:\d*))m)?(?:(\d*)(?:\.(\d*)?)?(s?))?$)"));
    return form;
}

// A run of digits as an unsigned 32-bit number; empty or too large reads 0.
qint64 number(QStringView digits)
{
    bool ok = false;
    const uint value = digits.toUInt(&ok, 10);
    return ok ? static_cast<qint64>(value) : 0;
}

// The whole part of a non-negative product, kept within what the sum can hold.
qint64 wholePart(double value)
{
    if (!(value > 0))
        return 0;
    return static_cast<qint64>(std::min(value, 1e13));
}

// Milliseconds of a fraction: its first two digits, hundredths (one digit
// tenths), or frames when a frame rate is set.
qint64 fractionMilliseconds(QStringView fraction, int frameRate)
{
    fraction = fraction.left(2);
    if (fraction.isEmpty())
        return 0;
    qint64 f = number(fraction);
    if (frameRate > 0) {
        f = std::min<qint64>(f, frameRate - 1);
        return f * 1000 / frameRate;
    }
    return fraction.size() == 1 && f < 10 ? f * 100 : f * 10;
}

struct Fields
{
    qint64 hours = 0;
    qint64 minutes = 0;
    qint64 seconds = 0;
    qint64 milliseconds = 0;
};

// A number without colon or unit letter is HHMMSS, right-aligned.
void readBareNumber(qint64 value, Fields& fields)
{
    fields.hours = value / 10000;
    fields.minutes = value % 10000 / 100;
    fields.seconds = value % 100;
}

bool readClock(const QString& text, Fields& fields)
{
    const QRegularExpressionMatch match = clockForm().match(text);
    if (!match.hasMatch())
        return false;
    const qint64 hour = number(match.capturedView(1));
    fields.minutes = number(match.capturedView(2));
    fields.seconds = number(match.capturedView(3));
    const QStringView fraction = match.capturedView(4);
    if (!fraction.isEmpty()) {
        const qint64 f = number(fraction);
        if (f >= 60)
            fields.milliseconds = f * 10;
        else if (match.capturedView(2).isEmpty())
            fields.minutes = f; // 1.30pm: the fraction is the minutes
        else
            fields.milliseconds = fraction.size() == 1 && f < 10 ? f * 100 : f * 10;
    }
    const bool pm = match.capturedView(5) == QLatin1String("pm");
    if (hour == 12)
        fields.hours = pm ? 12 : 0;
    else
        fields.hours = pm ? hour + 12 : hour;
    return true;
}

bool readColons(const QString& text, int frameRate, Fields& fields)
{
    const QRegularExpressionMatch match = colonForm().match(text);
    if (!match.hasMatch())
        return false;
    const QStringView first = match.capturedView(1);
    const QStringView second = match.capturedView(2);
    if (second.isEmpty()) {
        fields.minutes = number(first);
    } else {
        fields.hours = number(first);
        fields.minutes = number(second);
    }
    fields.seconds = number(match.capturedView(3));
    fields.milliseconds = fractionMilliseconds(match.capturedView(4), frameRate);
    if (first.isEmpty() && second.isEmpty())
        readBareNumber(fields.seconds, fields);
    return true;
}

bool readUnits(const QString& text, int frameRate, Fields& fields)
{
    const QRegularExpressionMatch match = unitForm().match(text);
    if (!match.hasMatch())
        return false;
    const double hours = match.capturedView(1).toDouble();
    const double minutes = match.capturedView(2).toDouble();
    const qint64 total = wholePart(minutes * 60) + wholePart(hours * 3600) + number(match.capturedView(3));
    fields.milliseconds = fractionMilliseconds(match.capturedView(4), frameRate);
    if (match.capturedView(1).isEmpty() && match.capturedView(2).isEmpty() && match.capturedView(5).isEmpty())
        readBareNumber(total, fields);
    else
        fields.seconds = total;
    return true;
}

// The text without the spaces written between a number and its unit
// letter and between a unit and the next number ("2.5 s", "1 h 30 m"), as a user writes a time and as "2700 K" is
// taken; a space at the end may still be followed by one. A space anywhere
// else (inside a number) stays, and the patterns refuse it.
QString withoutSpacesBeforeUnits(const QString& text)
{
    QString read;
    read.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text.at(at) != QLatin1Char(' ')) {
            read += text.at(at);
            continue;
        }
        qsizetype next = at;
        while (next < text.size() && text.at(next) == QLatin1Char(' '))
            ++next;
        const auto isUnit = [](QChar c) {
            return c == QLatin1Char('h') || c == QLatin1Char('m') || c == QLatin1Char('s');
        };
        const bool afterNumber = at > 0 && (text.at(at - 1).isDigit() || text.at(at - 1) == QLatin1Char('.'));
        const bool beforeUnit = next == text.size() || isUnit(text.at(next));
        // "1 m 30 s": between a unit and the next number too.
        const bool betweenParts = at > 0 && isUnit(text.at(at - 1)) && next < text.size() && text.at(next).isDigit();
        if (!(afterNumber && beforeUnit) && !betweenParts)
            read += text.mid(at, next - at);
        at = next - 1;
    }
    return read;
}

} // namespace

NaturalTimeValidator::NaturalTimeValidator(QObject* parent)
    : QRegularExpressionValidator(durationPattern(), parent)
{
}

void NaturalTimeValidator::setTimeOfDay(bool timeOfDay)
{
    if (timeOfDay == m_timeOfDay)
        return;
    m_timeOfDay = timeOfDay;
    setRegularExpression(timeOfDay ? timeOfDayPattern() : durationPattern());
}

QValidator::State NaturalTimeValidator::validate(QString& text, int& position) const
{
    if (text.size() > MaximumLength)
        return Invalid;
    // The decimal sign of the other convention is no decimal sign here, as
    // in every number field of the locale.
    if (std::any_of(text.begin(), text.end(), [this](QChar c) { return isOtherDecimalSign(c, locale()); }))
        return Invalid;
    QString read = withoutSpacesBeforeUnits(readable(text, locale()));
    // The position is the text's, not the one read.
    int at = std::min<int>(position, int(read.size()));
    const State state = QRegularExpressionValidator::validate(read, at);
    if (state == Acceptable)
        m_time = parse(read, m_frameRate, m_timeOfDay);
    else if (state == Invalid)
        position = int(text.size());
    return state;
}

void NaturalTimeValidator::fixup(QString& text) const
{
    m_time = parse(readable(text, locale()), m_frameRate, m_timeOfDay);
    text = format(m_time, m_frameRate, 2, m_compact, locale());
}

millisecs NaturalTimeValidator::parse(const QString& text, int frameRate, bool timeOfDay)
{
    if (text.size() > MaximumLength)
        return 0;
    Fields fields;
    // Read as the validator checks it: a space before a unit separates nothing.
    const QString written = withoutSpacesBeforeUnits(text);
    const bool read = (timeOfDay && readClock(written, fields)) || readColons(written, frameRate, fields)
        || readUnits(written, frameRate, fields);
    if (!read)
        return 0;
    // Each field is below 2^32 (or 10^13 for the unit form's products), so the
    // sum fits in 64 bits; the result stays below the "no value" sentinel.
    const qint64 total =
        fields.milliseconds + fields.seconds * 1000 + fields.minutes * 60000 + fields.hours * 3600000;
    return static_cast<millisecs>(std::clamp<qint64>(total, 0, NoTime - 1));
}

QString NaturalTimeValidator::format(millisecs time, int frameRate, int decimals, bool compact)
{
    if (frameRate == 24 || frameRate == 25 || frameRate == 30)
        return Time::millisecsToText(time, static_cast<std::uint32_t>(frameRate), true, false);
    return Time::millisecsToText(time, static_cast<std::uint32_t>(std::max(decimals, 0)), false, compact);
}

QString NaturalTimeValidator::format(millisecs time, int frameRate, int decimals, bool compact, const QLocale& locale)
{
    return inLocaleForm(format(time, frameRate, decimals, compact), locale);
}

bool NaturalTimeValidator::isOtherDecimalSign(QChar typed, const QLocale& locale)
{
    const QString sign = locale.decimalPoint();
    if (sign.size() == 1 && typed == sign.front())
        return false;
    return typed == QLatin1Char('.') || typed == QLatin1Char(',');
}

QString NaturalTimeValidator::inLocaleForm(const QString& written, const QLocale& locale)
{
    QString text = written;
    const QString zero = locale.zeroDigit();
    const QString sign = locale.decimalPoint();
    for (QChar& c : text) {
        if (c == QLatin1Char('.') && sign.size() == 1)
            c = sign.front();
        else if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && zero.size() == 1)
            c = QChar(char16_t(zero.front().unicode() + (c.unicode() - u'0')));
    }
    return text;
}

QString NaturalTimeValidator::readable(const QString& text, const QLocale& locale)
{
    const QString zero = locale.zeroDigit();
    const QString sign = locale.decimalPoint();
    QString read = text;
    for (QChar& c : read) {
        if (sign.size() == 1 && c == sign.front())
            c = QLatin1Char('.');
        else if (zero.size() == 1 && c.unicode() >= zero.front().unicode()
                 && c.unicode() <= zero.front().unicode() + 9)
            c = QChar(char16_t(u'0' + (c.unicode() - zero.front().unicode())));
    }
    return read;
}
