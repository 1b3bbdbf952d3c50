#pragma once

// A date or time typed whole into a field, as the user writes it where they
// live: "31 Dec 2027", "31/12/2027", "12/31/2027", "31.12.2027", "01:30:00",
// "19.30". The text is read against the field's display format, part by
// part: a part ends at the separator the format writes after it, where it is
// full ("24" of a day) or where a month's name begins ("1mar"), so the
// separators may be typed or left out. What is not typed yet is taken from
// the value the typing began from ("1:30" over 16:23:34 is 01:30:34), but
// for the half of the day of a twelve-hour time typed whole ("7:45" is
// refused, not taken as the AM or PM the value had); in an
// emptied field nothing is, and a time's parts left out are 0. A text the
// field cannot take is refused with a reason that names it and the limit it
// breaks: a character a part cannot hold ("25" in the hours), another way of
// writing the date ("03.01.2027" where "03/01/2027" is written), a day its
// month has not (30 February), a year in two digits where four are shown.
// A text typed from a part of the field (a click into the month, a part
// selected as the field opens) is read from that part on while it fits the
// parts from there ("12" in the month); one that does not ("19:30" typed
// into the minutes, "31.12.2027" into the month) is a whole date or time,
// read from the first part. Digits are read in any script the locale may
// write them in ("۳۱"), and the names as the locale writes them, a period
// or a digit in them included ("p.m.", "π.μ.", "1월").
// No widget: the date and time fields' input rule (SectionTypingFilter)
// lays the reading into the field.

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QString>

#include <vector>

class DateTimeTyping
{
    Q_DECLARE_TR_FUNCTIONS(DateTimeTyping)

public:
    struct Reading
    {
        // The text as the field shows it: what was typed, the separators the
        // format writes, and the parts not typed yet as they were.
        QString shown;
        // The cursor, after what was typed.
        int cursor = 0;
        // Why the text is refused; empty when it is not.
        QString reason;
        // The part of the format (counted as the field counts its
        // sections) the cursor stands in.
        int part = 0;
        // The value the text reads as, were the editing to end now; invalid
        // when it reads as none (cut short, or refused).
        QDateTime value;
        bool isRefused() const { return !reason.isEmpty(); }
    };

    // `before` is the value the typing begins from, `emptied` whether the
    // field was emptied first (no part of it is kept).
    DateTimeTyping(const QString& format, const QLocale& locale, const QDateTime& before, const QDateTime& minimum,
                   const QDateTime& maximum, bool emptied);

    // Whether a text can be typed whole into the format (one with a time
    // zone cannot).
    bool isTypable() const { return m_typable; }
    // The text as typed so far, typed from part `fromPart` of the format
    // (counted as the field counts its sections).
    Reading read(const QString& typed, int fromPart = 0) const;
    // The text as the editing ends, or as pasted whole: one that is cut
    // short is refused.
    Reading finish(const QString& typed, int fromPart = 0) const;

    // What the part of the format written with `letter` (d, M, y, h, m, s,
    // z or a) holds, as a refusal names it: "an hour from 0 to 23".
    QString ruleOf(QChar letter) const;

    // An example of the format ("31/12/2027", "19:30"), as reasons give it.
    static QString example(const QString& format, const QLocale& locale);

private:
    enum class Part { Literal, Day, DayName, Month, MonthName, Year, Hour, Minute, Second, MSec, AmPm };
    struct Token
    {
        Part part = Part::Literal;
        // The literal text, or the format's letters for the part.
        QString text;
        int maxDigits = 0;
        // The part as the value before writes it.
        QString before;
    };
    struct Walk;
    class Walker;

    void tokenise(const QString& format);
    // The part as the value before writes it.
    QString beforeText(const Token& token) const;
    bool isNumber(const Token& token) const;
    int largest(const Token& token) const;
    int smallest(const Token& token) const;
    // What a part holds, as a refusal names it.
    QString ruleOf(const Token& token) const;
    QString kind() const;
    // A number of a reason, in the digits of the field's locale.
    QString numberText(int number) const;
    // Why a text cut short, or outside the field's range, is not taken.
    QString unfinishedReason(const QString& shown) const;
    QString twoDigitYearReason(const QString& shown) const;
    // A time of twelve hours typed without AM or PM.
    QString noHalfOfDayReason(const QString& shown) const;
    // The value of a name part typed as `typed`, or -1 when it begins no
    // name, -2 when it could still name more than one; `whole`: the name is
    // typed to its end, and one it names exactly wins.
    // The name typed at `from`: its length, and its value in `value` (-1
    // none, -2 more than one could still be meant).
    int matchName(const Token& token, const QString& typed, int from, bool finishing, int& value) const;
    // The text from `token` on, as the value before writes it;
    // `withoutHalfOfDay`: its AM or PM left out.
    QString restFrom(int token, bool withoutHalfOfDay = false) const;
    // A twelve-hour time typed without its half of the day, which the
    // value before's would otherwise complete.
    bool leavesOutHalfOfDay(const Walk& walk) const;
    // The token of a part of the format, 0 where there is none.
    int tokenOfPart(int part) const;
    // The part a token is, or the last part for the end of the format.
    int partOfToken(int token) const;
    Reading readFrom(const QString& typed, bool finishing, int fromPart) const;
    // The walk through the text from `first`; `limits`: each part's range
    // is checked (without, only whether the text fits the parts from there
    // is: `overflows` is set when it does not).
    Reading walk(const QString& typed, bool finishing, int first, bool limits, bool* overflows) const;
    void valueOf(const Walk& walk, Reading& reading, bool finishing) const;

    QLocale m_locale;
    QString m_format;
    QDateTime m_before;
    QDateTime m_minimum;
    QDateTime m_maximum;
    bool m_emptied = false;
    bool m_typable = true;
    bool m_twelveHours = false;
    std::vector<Token> m_tokens;
};
