#include "pellin_widgets/input/date_time_typing.h"

#include "pellin_core/calendar_names.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>

namespace {

constexpr int partCount = 11;

// The number digits write, in whichever script they are typed ("۳۱", "٣١"
// or "31"); QString::toInt reads only ASCII digits.
int numberOf(const QString& digits)
{
    int number = 0;
    for (const QChar c : digits)
        number = number * 10 + std::max(c.digitValue(), 0);
    return number;
}

// A mark that only steers the direction of the text (the right-to-left
// marks in an Arabic date): written by the field, never typed.
bool isFormatMark(QChar c)
{
    return c.category() == QChar::Other_Format;
}

} // namespace

// What the walk through the typed text found: the text as shown so far, and
// each part's value as typed, -1 where none was typed, -2 where it is not
// known yet (a name that begins more than one, a year cut short).
struct DateTimeTyping::Walk
{
    QString shown;
    std::array<int, partCount> values{};
    // The digits of a year cut short, where the typing stopped in the year.
    int yearDigits = 0;
    // Every part of the format was typed.
    bool whole = false;

    Walk() { values.fill(-1); }
    int& operator[](Part part) { return values[std::size_t(part)]; }
    int operator[](Part part) const { return values[std::size_t(part)]; }
};

DateTimeTyping::DateTimeTyping(const QString& format, const QLocale& locale, const QDateTime& before,
                               const QDateTime& minimum, const QDateTime& maximum, bool emptied)
    : m_locale(locale)
    , m_format(format)
    , m_before(before)
    , m_minimum(minimum)
    , m_maximum(maximum)
    , m_emptied(emptied)
{
    tokenise(format);
    for (Token& token : m_tokens)
        token.before = token.part == Part::Literal ? token.text : beforeText(token);
}

QString DateTimeTyping::beforeText(const Token& token) const
{
    // An hour of a twelve-hour clock written alone ("h" without its "AP")
    // would be written on the 24-hour clock: "18" beside "PM".
    if (token.part != Part::Hour || largest(token) != 12)
        return m_locale.toString(m_before, token.text);
    const int hour = (m_before.time().hour() + 11) % 12 + 1;
    QString text = numberText(hour);
    while (text.size() < token.text.size())
        text.prepend(m_locale.zeroDigit());
    return text;
}

void DateTimeTyping::tokenise(const QString& format)
{
    const auto literal = [this](const QString& text) {
        if (!m_tokens.empty() && m_tokens.back().part == Part::Literal)
            m_tokens.back().text += text;
        else
            m_tokens.push_back({Part::Literal, text, 0, {}});
    };
    const int size = int(format.size());
    for (int i = 0; i < size;) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            // A quoted text is written as it is; '' is a quote.
            int j = i + 1;
            QString text;
            if (j < size && format.at(j) == QLatin1Char('\'')) {
                literal(QStringLiteral("'"));
                i = j + 1;
                continue;
            }
            while (j < size) {
                if (format.at(j) == QLatin1Char('\'')) {
                    if (j + 1 < size && format.at(j + 1) == QLatin1Char('\'')) {
                        text += QLatin1Char('\'');
                        j += 2;
                        continue;
                    }
                    break;
                }
                text += format.at(j++);
            }
            literal(text);
            i = j + 1;
            continue;
        }
        int run = 1;
        while (i + run < size && format.at(i + run) == c)
            ++run;
        const QString letters = format.mid(i, run);
        switch (c.unicode()) {
        case 'd':
            m_tokens.push_back({run >= 3 ? Part::DayName : Part::Day, letters, 2, {}});
            break;
        case 'M':
            m_tokens.push_back({run >= 3 ? Part::MonthName : Part::Month, letters, 2, {}});
            break;
        case 'y':
            m_tokens.push_back({Part::Year, letters, run == 2 ? 2 : 4, {}});
            break;
        case 'h':
        case 'H':
            m_tokens.push_back({Part::Hour, letters, 2, {}});
            break;
        case 'm':
            m_tokens.push_back({Part::Minute, letters, 2, {}});
            break;
        case 's':
            m_tokens.push_back({Part::Second, letters, 2, {}});
            break;
        case 'z':
            m_tokens.push_back({Part::MSec, letters, 3, {}});
            break;
        case 'a':
        case 'A': {
            const int length = i + 1 < size && format.at(i + 1).toLower() == QLatin1Char('p') ? 2 : 1;
            m_tokens.push_back({Part::AmPm, format.mid(i, length), 0, {}});
            m_twelveHours = true;
            i += length;
            continue;
        }
        case 't':
            // A time zone is not typed: the field is typed a part at a time.
            m_typable = false;
            break;
        default:
            literal(letters);
            break;
        }
        i += run;
    }
}

QString DateTimeTyping::example(const QString& format, const QLocale& locale)
{
    return locale.toString(QDateTime(QDate(2027, 12, 31), QTime(19, 30)), format);
}

bool DateTimeTyping::isNumber(const Token& token) const
{
    switch (token.part) {
    case Part::Day:
    case Part::Month:
    case Part::Year:
    case Part::Hour:
    case Part::Minute:
    case Part::Second:
    case Part::MSec:
        return true;
    default:
        return false;
    }
}

int DateTimeTyping::largest(const Token& token) const
{
    switch (token.part) {
    case Part::Day:
        return 31;
    case Part::Month:
        return 12;
    case Part::Year:
        return 9999;
    case Part::Hour:
        return m_twelveHours && token.text.front() == QLatin1Char('h') ? 12 : 23;
    case Part::Minute:
    case Part::Second:
        return 59;
    case Part::MSec:
        return 999;
    default:
        return 0;
    }
}

int DateTimeTyping::smallest(const Token& token) const
{
    switch (token.part) {
    case Part::Day:
    case Part::Month:
        return 1;
    case Part::Hour:
        return m_twelveHours && token.text.front() == QLatin1Char('h') ? 1 : 0;
    default:
        return 0;
    }
}

QString DateTimeTyping::numberText(int number) const
{
    // In the digits the field writes ("۱۷۵۲"), without a group separator.
    return Pellin::numberText(number, m_locale);
}

QString DateTimeTyping::ruleOf(const Token& token) const
{
    const auto range = [this](const char* text, int lowest, int highest) {
        return tr(text).arg(numberText(lowest), numberText(highest));
    };
    switch (token.part) {
    case Part::Hour:
        return largest(token) == 12 ? range(QT_TR_NOOP("an hour from %1 to %2"), 1, 12)
                                    : range(QT_TR_NOOP("an hour from %1 to %2"), 0, 23);
    case Part::Minute:
        return range(QT_TR_NOOP("minutes from %1 to %2"), 0, 59);
    case Part::Second:
        return range(QT_TR_NOOP("seconds from %1 to %2"), 0, 59);
    case Part::MSec:
        return range(QT_TR_NOOP("milliseconds from %1 to %2"), 0, 999);
    case Part::Day:
        return tr("a day of the month");
    case Part::DayName:
        return tr("a day of the week");
    case Part::Month:
        return range(QT_TR_NOOP("a month from %1 to %2"), 1, 12);
    case Part::MonthName:
        return tr("a month");
    case Part::Year:
        return range(QT_TR_NOOP("a year from %1 to %2"), m_minimum.date().year(), m_maximum.date().year());
    case Part::AmPm:
        return tr("%1 or %2").arg(m_locale.amText(), m_locale.pmText());
    default:
        return tr("a part of a date or time");
    }
}

QString DateTimeTyping::ruleOf(QChar letter) const
{
    const auto same = [](QChar a, QChar b) {
        const auto canonical = [](QChar c) { return c == QLatin1Char('H') || c == QLatin1Char('A') ? c.toLower() : c; };
        return canonical(a) == canonical(b);
    };
    // The day of the month before a day's name, where a format has both.
    const Token* found = nullptr;
    for (const Token& token : m_tokens) {
        if (token.part == Part::Literal || !same(token.text.front(), letter))
            continue;
        if (!found || (isNumber(token) && !isNumber(*found)))
            found = &token;
    }
    return found ? ruleOf(*found) : tr("a part of a date or time");
}

QString DateTimeTyping::kind() const
{
    bool hasDate = false;
    bool hasTime = false;
    for (const Token& token : m_tokens) {
        if (token.part == Part::Literal)
            continue;
        const Part part = token.part;
        if (part == Part::Day || part == Part::DayName || part == Part::Month || part == Part::MonthName
            || part == Part::Year)
            hasDate = true;
        else
            hasTime = true;
    }
    return hasDate && hasTime ? tr("date and time") : hasDate ? tr("date") : tr("time");
}

namespace {

// The names a part is written with, each with its value; a name's closing
// period ("déc.") left out, as it is typed after the letters.
QList<std::pair<QString, int>> namesOf(const QLocale& locale, bool months, bool days, bool amPm)
{
    QList<std::pair<QString, int>> names;
    const auto add = [&names](QString name, int value) {
        if (name.endsWith(QLatin1Char('.')))
            name.chop(1);
        if (!name.isEmpty())
            names.append({name, value});
    };
    if (months) {
        for (int month = 1; month <= 12; ++month) {
            for (QLocale::FormatType type : {QLocale::ShortFormat, QLocale::LongFormat}) {
                add(locale.monthName(month, type), month);
                add(locale.standaloneMonthName(month, type), month);
            }
        }
    }
    if (days) {
        for (int day = 1; day <= 7; ++day) {
            for (QLocale::FormatType type : {QLocale::ShortFormat, QLocale::LongFormat}) {
                add(locale.dayName(day, type), day);
                add(locale.standaloneDayName(day, type), day);
            }
        }
    }
    if (amPm) {
        add(locale.amText(), 0);
        add(locale.pmText(), 1);
    }
    return names;
}

} // namespace

int DateTimeTyping::matchName(const Token& token, const QString& typed, int from, bool finishing, int& value) const
{
    const bool months = token.part == Part::MonthName;
    const bool days = token.part == Part::DayName;
    auto names = namesOf(m_locale, months, days, token.part == Part::AmPm);
    // A field that writes its names in the texts' language still takes them
    // as the user's own locale writes them ("Dez" for December).
    if (QLocale() != m_locale)
        names += namesOf(QLocale(), months, days, false);
    // The names are matched whole, not as a run of letters: a name may hold
    // a period or begin with a digit ("p.m.", "1월").
    const QStringView rest = QStringView(typed).mid(from);
    int fullLength = 0;
    int fullValue = -1;
    int begun = -1;
    bool several = false;
    for (const auto& [name, nameValue] : names) {
        if (rest.startsWith(name, Qt::CaseInsensitive) && name.size() > fullLength) {
            fullLength = int(name.size());
            fullValue = nameValue;
        }
        if (name.size() > rest.size() && name.startsWith(rest, Qt::CaseInsensitive)) {
            if (begun >= 0 && begun != nameValue)
                several = true;
            begun = nameValue;
        }
    }
    if (begun < 0) {
        // No name goes on from the text: the longest one it begins with.
        value = fullLength > 0 ? fullValue : -1;
        return fullLength;
    }
    // The typing stops inside a name: one typed whole wins as the editing
    // ends, or where no other could still be meant.
    if (fullLength == int(rest.size()) && (finishing || !several)) {
        value = fullValue;
        return fullLength;
    }
    value = several ? -2 : begun;
    return int(rest.size());
}

QString DateTimeTyping::restFrom(int token, bool withoutHalfOfDay) const
{
    QString rest;
    for (std::size_t index = std::size_t(std::max(token, 0)); index < m_tokens.size(); ++index) {
        if (!withoutHalfOfDay || m_tokens[index].part != Part::AmPm)
            rest += m_tokens[index].before;
    }
    return rest;
}

bool DateTimeTyping::leavesOutHalfOfDay(const Walk& walk) const
{
    // As valueOf refuses it: an hour typed with its minutes (or in a field
    // emptied first) but no AM or PM. The half of the day the value before
    // had is not the one typed, so it is not shown either.
    const bool hasAmPm = std::any_of(m_tokens.begin(), m_tokens.end(), [](const Token& t) { return t.part == Part::AmPm; });
    const bool hasMinute =
        std::any_of(m_tokens.begin(), m_tokens.end(), [](const Token& t) { return t.part == Part::Minute; });
    return m_twelveHours && hasAmPm && walk[Part::Hour] >= 0 && walk[Part::AmPm] == -1
           && (m_emptied || walk[Part::Minute] >= 0 || !hasMinute);
}

int DateTimeTyping::tokenOfPart(int part) const
{
    int seen = 0;
    for (std::size_t index = 0; index < m_tokens.size(); ++index) {
        if (m_tokens[index].part == Part::Literal)
            continue;
        if (seen++ == part)
            return int(index);
    }
    return 0;
}

int DateTimeTyping::partOfToken(int token) const
{
    int part = 0;
    int last = 0;
    for (int index = 0; index < int(m_tokens.size()); ++index) {
        if (m_tokens[std::size_t(index)].part == Part::Literal)
            continue;
        if (index >= token)
            return part;
        last = part++;
    }
    return last;
}

DateTimeTyping::Reading DateTimeTyping::read(const QString& typed, int fromPart) const
{
    return readFrom(typed, false, fromPart);
}

DateTimeTyping::Reading DateTimeTyping::finish(const QString& typed, int fromPart) const
{
    return readFrom(typed, true, fromPart);
}

DateTimeTyping::Reading DateTimeTyping::readFrom(const QString& typed, bool finishing, int fromPart) const
{
    const int first = fromPart > 0 ? tokenOfPart(fromPart) : 0;
    if (first > 0) {
        // Typed into a part: read from there while the text fits the parts
        // from there on; past them it is a whole date or time.
        bool overflows = false;
        walk(typed, finishing, first, false, &overflows);
        if (!overflows)
            return walk(typed, finishing, first, true, nullptr);
    }
    return walk(typed, finishing, 0, true, nullptr);
}

// One walk through the typed text, token by token of the format: a
// literal is matched against what was typed, a part takes its digits or its
// name. A step that ends the walk gives the reading; the others go on.
class DateTimeTyping::Walker
{
public:
    Walker(const DateTimeTyping& typing, const QString& typed, bool finishing, bool limits, bool* overflows)
        : m_typing(typing)
        , m_typed(typed)
        , m_n(int(typed.size()))
        , m_finishing(finishing)
        , m_limits(limits)
        , m_overflows(overflows)
        , m_separatorsTyped(std::any_of(typed.begin(), typed.end(), [](QChar c) { return !c.isLetterOrNumber(); }))
    {
    }

    Reading run(int first)
    {
        // The parts before the one typed into, as they were.
        for (int k = 0; k < first; ++k)
            m_walk.shown += token(k).before;
        for (int k = first; k < tokenCount(); ++k) {
            const std::optional<Reading> ended = token(k).part == Part::Literal ? literal(k) : part(k);
            if (ended)
                return *ended;
        }
        return end();
    }

private:
    const Token& token(int k) const { return m_typing.m_tokens[std::size_t(k)]; }
    int tokenCount() const { return int(m_typing.m_tokens.size()); }
    void overflow()
    {
        if (m_overflows)
            *m_overflows = true;
    }

    std::optional<Reading> literal(int k);
    std::optional<Reading> part(int k);
    QString takeContent(const Token& part, int& nameValue);
    std::optional<Reading> nothingTyped(int k, const QString& base, int from);
    std::optional<Reading> number(int k, const QString& base, int from, const QString& content);
    std::optional<Reading> name(int k, const QString& base, int from, const QString& content, int value);
    bool isFull(const Token& part, const QString& content) const;
    bool nameFollows(int k) const;
    Reading end();
    Reading refuseCharacter(int k, const QString& base, const QString& refused, int from) const;
    Reading refuseForm();
    Reading stopAt(int k, bool own);

    const DateTimeTyping& m_typing;
    const QString& m_typed;
    const int m_n;
    const bool m_finishing;
    const bool m_limits;
    bool* const m_overflows;
    const bool m_separatorsTyped;
    Walk m_walk;
    int m_i = 0;
    // The last part something was typed into, where a text runs past the end.
    int m_lastToken = -1;
    int m_lastFrom = 0;
    QString m_lastBase;
};

DateTimeTyping::Reading DateTimeTyping::walk(const QString& typed, bool finishing, int first, bool limits,
                                             bool* overflows) const
{
    return Walker(*this, typed, finishing, limits, overflows).run(first);
}

std::optional<DateTimeTyping::Reading> DateTimeTyping::Walker::literal(int k)
{
    const QString& text = token(k).text;
    const int size = int(text.size());
    int j = 0;
    while (j < size) {
        if (m_i == m_n) {
            // The field writes its separators: after a full part the cursor
            // stands in the next.
            m_walk.shown += text.mid(j);
            return stopAt(k + 1, false);
        }
        const QChar typedChar = m_typed.at(m_i);
        const QChar written = text.at(j);
        if (isFormatMark(written) && typedChar != written) {
            m_walk.shown += written;
            ++j;
        } else if (isFormatMark(typedChar)) {
            ++m_i;
        } else if (typedChar.isSpace() && written.isSpace()) {
            while (m_i < m_n && m_typed.at(m_i).isSpace())
                ++m_i;
            while (j < size && text.at(j).isSpace())
                m_walk.shown += text.at(j++);
        } else if (typedChar.toCaseFolded() == written.toCaseFolded()) {
            m_walk.shown += typedChar;
            ++m_i;
            ++j;
        } else if (typedChar.isLetterOrNumber() && !m_separatorsTyped) {
            // The separators are left out ("24122027"): the field writes
            // them. One typed with some writes them all.
            m_walk.shown += text.mid(j);
            return std::nullopt;
        } else {
            return refuseForm();
        }
    }
    return std::nullopt;
}

std::optional<DateTimeTyping::Reading> DateTimeTyping::Walker::part(int k)
{
    const QString base = m_walk.shown;
    const int from = m_i;
    int nameValue = -1;
    const QString content = takeContent(token(k), nameValue);
    if (content.isEmpty())
        return nothingTyped(k, base, from);
    m_lastToken = k;
    m_lastFrom = from;
    m_lastBase = base;
    if (m_typing.isNumber(token(k)))
        return number(k, base, from, content);
    return name(k, base, from, content, nameValue);
}

QString DateTimeTyping::Walker::takeContent(const Token& part, int& nameValue)
{
    QString content;
    if (m_typing.isNumber(part)) {
        while (m_i < m_n && m_typed.at(m_i).isDigit() && !isFull(part, content))
            content += m_typed.at(m_i++);
        return content;
    }
    const int length = m_typing.matchName(part, m_typed, m_i, m_finishing, nameValue);
    content = m_typed.mid(m_i, length);
    m_i += length;
    return content;
}

// A part of one letter ("d") is full after a digit no second one can follow
// ("4" of a day), as the field writes it.
bool DateTimeTyping::Walker::isFull(const Token& part, const QString& content) const
{
    const bool oneLetter = part.text.size() == 1;
    return content.size() == part.maxDigits || (oneLetter && numberOf(content) * 10 > m_typing.largest(part));
}

std::optional<DateTimeTyping::Reading> DateTimeTyping::Walker::nothingTyped(int k, const QString& base, int from)
{
    if (m_i == m_n)
        return stopAt(k, false);
    if (!m_typed.at(m_i).isLetterOrNumber())
        return refuseForm();
    // A digit where a name goes, a letter where a number does: not this
    // part's, nor one typed from here ("7:30 PM" typed into the AM or PM).
    overflow();
    // What no name begins with is named up to the next separator.
    int end = m_i + 1;
    while (!m_typing.isNumber(token(k)) && end < m_n && m_typed.at(end).isLetterOrNumber())
        ++end;
    return refuseCharacter(k, base, m_typed.mid(m_i, end - m_i), from);
}

std::optional<DateTimeTyping::Reading> DateTimeTyping::Walker::number(int k, const QString& base, int from,
                                                                     const QString& content)
{
    const Token& part = token(k);
    const int value = numberOf(content);
    const bool full = isFull(part, content);
    if (m_limits && (value > m_typing.largest(part) || (full && value < m_typing.smallest(part))))
        return refuseCharacter(k, base, content, from);
    m_walk[part.part] = value;
    m_walk.shown += content;
    if (part.part == Part::Year && !full) {
        if (m_i < m_n) {
            // A year cut short by what follows it: past the parts from where
            // the typing began.
            overflow();
            // Two digits and a separator ("27/12/31" where the year comes
            // first): a year in two digits, said as where it comes last.
            if (content.size() == 2 && !m_typed.at(m_i).isLetterOrNumber()) {
                Reading reading;
                reading.shown = m_typed;
                reading.cursor = m_n;
                reading.reason = m_typing.twoDigitYearReason(m_typed);
                return reading;
            }
            return refuseCharacter(k, base, content + m_typed.at(m_i), from);
        }
        m_walk[Part::Year] = -2;
        m_walk.yearDigits = int(content.size());
        return stopAt(k, true);
    }
    if (m_i == m_n)
        return full ? std::nullopt : std::optional<Reading>(stopAt(k, true));
    // Letters after a number go on to the name after it ("1mar"); anywhere
    // else a letter is not part of the number.
    // The letter the format writes after the part ("時" after the hour,
    // "분" after the minutes) ends it as a separator does.
    const QChar next = m_typed.at(m_i);
    const bool literalFollows = k + 1 < tokenCount() && token(k + 1).part == Part::Literal
                                && !token(k + 1).text.isEmpty()
                                && token(k + 1).text.front().toCaseFolded() == next.toCaseFolded();
    if (next.isLetter() && !full && !nameFollows(k) && !literalFollows) {
        overflow();
        return refuseCharacter(k, base, QString(next), from);
    }
    return std::nullopt;
}

bool DateTimeTyping::Walker::nameFollows(int k) const
{
    return k + 2 < tokenCount() && token(k + 1).part == Part::Literal && !m_typing.isNumber(token(k + 2));
}

std::optional<DateTimeTyping::Reading> DateTimeTyping::Walker::name(int k, const QString& base, int from,
                                                                   const QString& content, int value)
{
    const bool ends = m_i < m_n;
    if (value == -1 || (value == -2 && ends))
        return refuseCharacter(k, base, content, from);
    QString taken = content;
    // A period the name is written with ("déc.").
    if (ends && m_typed.at(m_i) == QLatin1Char('.')
        && !(k + 1 < tokenCount() && token(k + 1).text.startsWith(QLatin1Char('.')))) {
        taken += m_typed.at(m_i++);
    }
    m_walk[token(k).part] = value;
    m_walk.shown += taken;
    if (m_i == m_n)
        return stopAt(k, true);
    return std::nullopt;
}

DateTimeTyping::Reading DateTimeTyping::Walker::end()
{
    if (m_i == m_n)
        return stopAt(tokenCount(), false);
    overflow();
    if (m_typed.at(m_i).isLetterOrNumber() && m_lastToken >= 0)
        return refuseCharacter(m_lastToken, m_lastBase, m_typed.mid(m_lastFrom), m_lastFrom);
    return refuseForm();
}

// A character the part cannot take: the text stays as typed from the part
// on, and the parts after it as they were.
DateTimeTyping::Reading DateTimeTyping::Walker::refuseCharacter(int k, const QString& base, const QString& refused,
                                                               int from) const
{
    Reading reading;
    const QString fromPart = m_typed.mid(from);
    reading.shown = base + fromPart;
    reading.cursor = int(reading.shown.size());
    // The parts after it as they were, unless they are being typed too.
    const bool withinPart = std::all_of(fromPart.begin(), fromPart.end(), [](QChar c) { return c.isLetterOrNumber(); });
    if (!m_typing.m_emptied && withinPart)
        reading.shown += m_typing.restFrom(k + 1);
    reading.reason = DateTimeTyping::tr("\u201c%1\u201d cannot be typed here: this part of the field is %2.")
                         .arg(refused, m_typing.ruleOf(token(k)));
    return reading;
}

// A separator the format does not write: the date is written another way.
DateTimeTyping::Reading DateTimeTyping::Walker::refuseForm()
{
    overflow();
    Reading reading;
    reading.shown = m_typed;
    reading.cursor = m_n;
    reading.reason = DateTimeTyping::tr("\u201c%1\u201d is not a %2 as this field writes it: type it as in %3.")
                         .arg(m_typed, m_typing.kind(), example(m_typing.m_format, m_typing.m_locale));
    return reading;
}

// The typing stops in the token (`own`: something was typed into it).
DateTimeTyping::Reading DateTimeTyping::Walker::stopAt(int k, bool own)
{
    Reading reading;
    reading.shown = m_walk.shown;
    reading.cursor = int(reading.shown.size());
    reading.part = m_typing.partOfToken(k);
    const bool withoutHalfOfDay = m_typing.leavesOutHalfOfDay(m_walk);
    if (!m_typing.m_emptied)
        reading.shown += m_typing.restFrom(own ? k + 1 : k, withoutHalfOfDay);
    if (withoutHalfOfDay) {
        // Nor the space the field wrote before where it would stand.
        while (!reading.shown.isEmpty() && reading.shown.back().isSpace())
            reading.shown.chop(1);
        reading.cursor = std::min(reading.cursor, int(reading.shown.size()));
    }
    m_walk.whole = k >= tokenCount();
    m_typing.valueOf(m_walk, reading, m_finishing);
    return reading;
}

void DateTimeTyping::valueOf(const Walk& walk, Reading& reading, bool finishing) const
{
    bool unknown = false;
    bool inFormat[partCount] = {};
    for (const Token& token : m_tokens)
        inFormat[int(token.part)] = true;
    const bool hasTime = inFormat[int(Part::Hour)] || inFormat[int(Part::Minute)];
    // A part typed, or the one before; in an emptied field a part of the
    // format not typed is not known, but minutes, seconds and milliseconds
    // left out of a time are none.
    const auto valueOfPart = [&](std::initializer_list<Part> parts, int before, bool noneWhenLeftOut) {
        bool shown = false;
        for (Part part : parts) {
            if (walk[part] >= 0)
                return walk[part];
            if (walk[part] == -2)
                unknown = true;
            shown = shown || inFormat[int(part)];
        }
        if (unknown)
            return 0;
        if (m_emptied && shown) {
            unknown = !noneWhenLeftOut;
            return 0;
        }
        // Seconds a time field does not show are none: "19:30" typed into
        // "16:23" is 19:30:00.
        if (!shown && noneWhenLeftOut && hasTime)
            return 0;
        return before;
    };
    const QDate beforeDate = m_before.date();
    const QTime beforeTime = m_before.time();
    const int year = valueOfPart({Part::Year}, beforeDate.year(), false);
    const int month = valueOfPart({Part::Month, Part::MonthName}, beforeDate.month(), false);
    const int day = valueOfPart({Part::Day}, beforeDate.day(), false);
    const int minute = valueOfPart({Part::Minute}, beforeTime.minute(), true);
    const int second = valueOfPart({Part::Second}, beforeTime.second(), true);
    const int msec = valueOfPart({Part::MSec}, beforeTime.msec(), true);
    // A time typed whole on a clock of twelve hours says its half of the
    // day: the one of the value before would make "7:45" typed over 6:45 PM
    // an evening time nobody typed. Until it is said the time reads as none;
    // an hour typed alone into its part keeps the half the field shows.
    const bool halfOfDayLeftOut =
        m_twelveHours && inFormat[int(Part::AmPm)] && walk[Part::Hour] >= 0 && walk[Part::AmPm] == -1;
    if (halfOfDayLeftOut && !finishing)
        return;
    if (halfOfDayLeftOut && (m_emptied || walk[Part::Minute] >= 0 || !inFormat[int(Part::Minute)])) {
        // As typed: not the separator the field wrote after it.
        reading.shown.truncate(reading.cursor);
        while (!reading.shown.isEmpty() && !reading.shown.back().isLetterOrNumber())
            reading.shown.chop(1);
        reading.cursor = int(reading.shown.size());
        reading.reason = noHalfOfDayReason(reading.shown);
        return;
    }
    int hour = valueOfPart({Part::Hour}, beforeTime.hour(), false);
    if (m_twelveHours && (walk[Part::Hour] >= 0 || walk[Part::AmPm] >= 0)) {
        const int pm = valueOfPart({Part::AmPm}, beforeTime.hour() >= 12 ? 1 : 0, false);
        hour = hour % 12 + (pm == 1 ? 12 : 0);
    }
    if (unknown) {
        if (finishing)
            reading.reason = walk.yearDigits == 2 ? twoDigitYearReason(reading.shown) : unfinishedReason(reading.shown);
        return;
    }
    const QDate date(year, month, day);
    if (!date.isValid()) {
        const bool aMonth = month >= 1 && month <= 12;
        if (!aMonth || day < 1) {
            // A month or day of 0, cut short.
            if (finishing)
                reading.reason = unfinishedReason(reading.shown);
            return;
        }
        // A day its month never has is refused as soon as both are typed;
        // 29 February waits for its year.
        const bool dayTyped = walk[Part::Day] >= 0;
        const bool monthTyped = walk[Part::Month] >= 0 || walk[Part::MonthName] >= 0;
        const bool yearTyped = walk[Part::Year] >= 0;
        const int longest = QDate(2000, month, 1).daysInMonth();
        const QString monthName = Pellin::standaloneMonthName(month, QLocale::LongFormat);
        if (yearTyped || finishing)
            reading.reason = tr("\u201c%1\u201d is not a date: %2 has %3 days.")
                                 .arg(reading.shown, monthName + QLatin1Char(' ') + numberText(year),
                                      numberText(QDate(year, month, 1).daysInMonth()));
        else if (dayTyped && monthTyped && day > longest)
            reading.reason =
                tr("\u201c%1\u201d is not a date: %2 has at most %3 days.")
                    .arg(reading.shown, monthName, numberText(longest));
        return;
    }
    const QTime time(hour, minute, second, msec);
    QDateTime value = m_before;
    value.setDate(date);
    value.setTime(time);
    if (!time.isValid() || value < m_minimum || value > m_maximum) {
        if (finishing || walk.whole)
            reading.reason = unfinishedReason(reading.shown);
        return;
    }
    reading.value = value;
}

QString DateTimeTyping::unfinishedReason(const QString& shown) const
{
    return tr("%1 is not a %2 this field takes, from %3 to %4.")
        .arg(shown, kind(), m_locale.toString(m_minimum, m_format), m_locale.toString(m_maximum, m_format));
}

QString DateTimeTyping::twoDigitYearReason(const QString& shown) const
{
    return tr("\u201c%1\u201d has a two-digit year: this field takes the year in four digits, as in %2.")
        .arg(shown, example(m_format, m_locale));
}

QString DateTimeTyping::noHalfOfDayReason(const QString& shown) const
{
    return tr("\u201c%1\u201d has no %2 or %3: type the half of the day too, as in %4.")
        .arg(shown, m_locale.amText(), m_locale.pmText(), example(m_format, m_locale));
}
