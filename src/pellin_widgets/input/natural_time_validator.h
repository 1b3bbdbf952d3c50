#pragma once

// Lets a user type a duration (90, 1:30, 1m30s, 1.5h, 130) or, when enabled, a
// time of day (1:30pm) the way it comes naturally, and reads the text into
// milliseconds. A pattern decides keystroke by keystroke what can be typed;
// stricter forms then read an acceptable text: a clock time, a colon-separated
// time, or hours, minutes and seconds with unit letters. A bare number is read
// as HHMMSS, right-aligned (130 is one minute thirty).

#include <QRegularExpressionValidator>

#include <cstdint>

// A count of milliseconds, the value type of time fields.
using millisecs = std::int32_t;

class NaturalTimeValidator : public QRegularExpressionValidator
{
    Q_OBJECT

public:
    // The value a time field shows as empty: no value.
    static constexpr millisecs NoTime = 2147483647;
    // Texts longer than this are refused: no real entry needs more, and the
    // patterns' backtracking grows with the length.
    static constexpr int MaximumLength = 40;

    explicit NaturalTimeValidator(QObject* parent = nullptr);

    State validate(QString& text, int& position) const override;
    // Reads the text and replaces it by the canonical text of what was read.
    void fixup(QString& text) const override;

    // 0: digits after the point are hundredths; 24, 25 or 30: they count frames.
    void setFrameRate(int frameRate) { m_frameRate = frameRate; }
    int frameRate() const { return m_frameRate; }
    void setCompact(bool compact) { m_compact = compact; }
    bool isCompact() const { return m_compact; }
    // Also accept clock times ending in "am" or "pm".
    void setTimeOfDay(bool timeOfDay);
    bool isTimeOfDay() const { return m_timeOfDay; }

    // What the last acceptable text (or fixup) read.
    millisecs time() const { return m_time; }

    // Reads a text without the pattern (a space before a unit, as in
    // "2.5 s", separates nothing); an unreadable text gives 0. Results
    // are at least 0 and stay below NoTime.
    static millisecs parse(const QString& text, int frameRate, bool timeOfDay);
    // The canonical text of a value.
    static QString format(millisecs time, int frameRate, int decimals, bool compact);
    // The canonical text as the locale writes numbers: its digits and its
    // decimal sign.
    static QString format(millisecs time, int frameRate, int decimals, bool compact, const QLocale& locale);
    // A text of ASCII digits and a point written as the locale writes
    // numbers: its digits and its decimal sign.
    static QString inLocaleForm(const QString& text, const QLocale& locale);
    // Whether a typed character is a decimal sign the locale does not write
    // ("." where a decimal comma is written, "," where a point is): every
    // number field refuses it alike, in words.
    static bool isOtherDecimalSign(QChar typed, const QLocale& locale);
    // A text typed in the locale's digits and decimal sign, as the patterns
    // read it (ASCII digits, a point); as long as the text.
    static QString readable(const QString& text, const QLocale& locale);

private:
    mutable millisecs m_time = 0;
    int m_frameRate = 0;
    bool m_compact = false;
    bool m_timeOfDay = false;
};
