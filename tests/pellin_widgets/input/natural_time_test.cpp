/*
 * Checks how typed text becomes a time in milliseconds and how an edit field shows that time
 * again. The first tests feed texts straight to the validator, which judges a text, keeps the last
 * time it accepted and can write the canonical form; the static parse must agree with it on
 * accepted texts. The fixture tests then type into a shown field and record its timeChanged
 * signals. There the value follows each accepted key, while the text is rewritten only when
 * editing ends.
 */
#include "pellin_widgets/input/natural_time_edit_widget.h"
#include "pellin_widgets/input/natural_time_validator.h"

#include "pellin_widgets/signal_recorder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QRandomGenerator>
#include <QTest>

#include <gtest/gtest.h>

namespace NaturalTimeTestFile {

constexpr millisecs kSecond = 1000;
constexpr millisecs kMinute = 60 * kSecond;
constexpr millisecs kHour = 60 * kMinute;

struct GrammarRow
{
    const char* text;
    // At 0 the digits after the point are decimals of a second; at 25 they count frames of 40 ms,
    // so "1.5" is 1000 + 5 * 40 = 1200.
    int frameRate;
    bool timeOfDay;
    millisecs expected;
};

// The validator's reading of a text it accepts.
millisecs validated(NaturalTimeValidator& validator, const QString& input, QValidator::State* state = nullptr)
{
    // validate takes the text by reference and may change it, so it gets a copy, with the cursor
    // at the end as after typing.
    QString text = input;
    int position = static_cast<int>(text.size());
    const QValidator::State result = validator.validate(text, position);
    if (state)
        *state = result;
    // This is the time the validator holds, not always one read from this input: after an
    // incomplete text it is still the earlier time. Callers to whom that matters pass state.
    return validator.time();
}

TEST(NaturalTimeValidator, ReadsDurationsAndTimesOfDay)
{
    // Without separators the last two digits of a longer run are seconds and the two before them
    // minutes: "130" is 1:30, "13000" is 1:30:00 and "199" is 60 + 99 = 159 s. A unit switches
    // this off, so "100s" is 100 s. Decimals past the second are dropped, and frames stop at the
    // last one of the second: "1.40" at 25 gives frame 24, or 1960 ms. With am or pm, ".30" is
    // minutes, but ".75" cannot be and is read as 750 ms.
    const GrammarRow rows[] = {
        {"", 0, false, 0},
        {"5", 0, false, 5 * kSecond},
        {"90", 0, false, 90 * kSecond},
        {"130", 0, false, kMinute + 30 * kSecond},
        {"13000", 0, false, kHour + 30 * kMinute},
        {"199", 0, false, 159 * kSecond},
        {"100", 0, false, kMinute},
        {"100s", 0, false, 100 * kSecond},
        {"1:30", 0, false, 90 * kSecond},
        {"1:02:03.5", 0, false, kHour + 2 * kMinute + 3500},
        {"1:2:3", 0, false, kHour + 2 * kMinute + 3 * kSecond},
        {"1:30.05", 0, false, 90 * kSecond + 50},
        {"1:30.50", 0, false, 90 * kSecond + 500},
        {"2m30s", 0, false, 150 * kSecond},
        {"1.5h", 0, false, kHour + 30 * kMinute},
        {"1m", 0, false, kMinute},
        {".5m", 0, false, 30 * kSecond},
        {"12.345", 0, false, 12 * kSecond + 340},
        {"1.7", 25, false, 1280},
        {"1.40", 25, false, 1960},
        {"1.5", 25, false, 1200},
        {"1.23", 24, false, 1958},
        {"12am", 0, true, 0},
        {"12pm", 0, true, 12 * kHour},
        {"1:30pm", 0, true, 13 * kHour + 30 * kMinute},
        {"1.30pm", 0, true, 13 * kHour + 30 * kMinute},
        {"1.75pm", 0, true, 13 * kHour + 750},
        {"9:05:07am", 0, true, 9 * kHour + 5 * kMinute + 7 * kSecond},
        {"1:30", 0, true, 90 * kSecond},
    };
    for (const GrammarRow& row : rows) {
        // A new validator for each row, because it holds on to its last time and could carry one
        // row's result into the next.
        NaturalTimeValidator validator;
        validator.setFrameRate(row.frameRate);
        validator.setTimeOfDay(row.timeOfDay);
        QValidator::State state = QValidator::Invalid;
        EXPECT_EQ(validated(validator, QString::fromLatin1(row.text), &state), row.expected) << row.text;
        EXPECT_EQ(state, QValidator::Acceptable) << row.text;
        // The static parse gets the same rate and mode as arguments and must agree without any
        // stored state.
        EXPECT_EQ(NaturalTimeValidator::parse(QString::fromLatin1(row.text), row.frameRate, row.timeOfDay),
                  row.expected)
            << row.text;
    }
}

TEST(NaturalTimeValidator, IncompleteTextsKeepThePreviousTime)
{
    NaturalTimeValidator validator;
    validator.setTimeOfDay(true);
    EXPECT_EQ(validated(validator, "1:30"), 90 * kSecond);
    QValidator::State state = QValidator::Acceptable;
    // "1:30p" may still become "1:30pm", so it is Intermediate and the 90 s read before stay. Once
    // the "m" arrives, the same digits mean hours and minutes instead of minutes and seconds.
    EXPECT_EQ(validated(validator, "1:30p", &state), 90 * kSecond);
    EXPECT_EQ(state, QValidator::Intermediate);
    EXPECT_EQ(validated(validator, "1:30pm", &state), 13 * kHour + 30 * kMinute);
    EXPECT_EQ(state, QValidator::Acceptable);

    // Refused keystrokes.
    for (const char* text : {"x", "1:30x", "13pm", "1::2"}) {
        validated(validator, text, &state);
        EXPECT_EQ(state, QValidator::Invalid) << text;
    }
    // Without time of day a clock time cannot be typed.
    validator.setTimeOfDay(false);
    validated(validator, "1:30pm", &state);
    EXPECT_EQ(state, QValidator::Invalid);
}

TEST(NaturalTimeValidator, FixupWritesTheCanonicalTextOfWhatItReads)
{
    struct Row
    {
        const char* text;
        bool compact;
        int frameRate;
        const char* expected;
    };
    // Text that cannot be read becomes zero in canonical form. With a frame rate the compact
    // setting makes no difference: both "1.5" rows give the full form, with frame 5 written as
    // "05".
    const Row rows[] = {
        {"garbage", true, 0, "0.00"},     {"garbage", false, 0, "00:00:00.00"}, {"130", true, 0, "1:30.00"},
        {"130", false, 0, "00:01:30.00"}, {"1.5", false, 25, "00:00:01.05"},    {"1.5", true, 25, "00:00:01.05"},
    };
    for (const Row& row : rows) {
        NaturalTimeValidator validator;
        validator.setCompact(row.compact);
        validator.setFrameRate(row.frameRate);
        QString text = QString::fromLatin1(row.text);
        validator.fixup(text);
        EXPECT_EQ(text, QString::fromLatin1(row.expected)) << row.text;
    }
}

TEST(NaturalTimeValidator, HugeNumbersNeitherOverflowNorReachTheNoValueSentinel)
{
    struct Row
    {
        const char* text;
        millisecs expected;
    };
    // A lone run of digits too large for 32 bits gives 0, while a number with a unit is capped
    // instead. The cap lies one below NoTime, so no typed text can look like an empty field.
    // "2147483.647s" loses its third decimal and stays just under the cap; "2147483.65s" goes over
    // and is held there.
    const Row rows[] = {
        // Runs that do not fit 32 bits read as 0.
        {"99999999999999999999", 0},
        {"99999999999999999999:00", 0},
        // Runs that fit, summed in 64 bits and held below the sentinel.
        {"4294967295:4294967295:4294967295", NaturalTimeValidator::NoTime - 1},
        {"4294967295s", NaturalTimeValidator::NoTime - 1},
        {"2147483.647s", 2147483640},
        {"2147483.65s", NaturalTimeValidator::NoTime - 1},
        {"999999999999999999999999h", NaturalTimeValidator::NoTime - 1},
        {"596:31:23.64", 2147483640},
        {"596:31:23.65", NaturalTimeValidator::NoTime - 1},
    };
    for (const Row& row : rows)
        EXPECT_EQ(NaturalTimeValidator::parse(QString::fromLatin1(row.text), 0, false), row.expected) << row.text;
}

TEST(NaturalTimeValidator, RandomAndLongTextsNeitherCrashNorHang)
{
    const QString alphabet = QStringLiteral("0123456789:.hmsap x\u00e9\u0661-+");
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    QRandomGenerator random(94);
    NaturalTimeValidator validator;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 20000; ++i) {
        // The two remainders together go through all four pairings of mode and frame rate every
        // six rounds.
        validator.setTimeOfDay(i % 2 == 0);
        validator.setFrameRate(i % 3 == 0 ? 25 : 0);
        QString text;
        // The bound is exclusive, so lengths run from 0 to 47 and empty texts are among them.
        const int length = static_cast<int>(random.bounded(48));
        for (int c = 0; c < length; ++c)
            text += alphabet[static_cast<int>(random.bounded(alphabet.size()))];
        QString copy = text;
        int position = static_cast<int>(copy.size());
        const QValidator::State state = validator.validate(copy, position);
        const millisecs time = validator.time();
        // The range must hold whatever the state, since a text that is not accepted leaves a time
        // from an earlier round.
        EXPECT_GE(time, 0) << text.toStdString();
        EXPECT_LT(time, NaturalTimeValidator::NoTime) << text.toStdString();
        // Only an accepted text sets the time, so only then can it be compared with parse.
        if (state == QValidator::Acceptable)
            EXPECT_EQ(time, NaturalTimeValidator::parse(text, validator.frameRate(), validator.isTimeOfDay()));
        QString fixed = text;
        validator.fixup(fixed);
        EXPECT_FALSE(fixed.isEmpty());
    }
    // Long runs that make the patterns backtrack are refused outright.
    for (const QString& text : {QString(100000, QLatin1Char('9')), QString(100000, QLatin1Char('.')),
                                QString(5000, QLatin1Char('1')) + QStringLiteral("hx")}) {
        QString copy = text;
        int position = 0;
        EXPECT_EQ(validator.validate(copy, position), QValidator::Invalid);
        EXPECT_EQ(NaturalTimeValidator::parse(text, 0, true), 0);
    }
    // The timer covers the random rounds and the long texts. The limit is wide, so that it catches
    // a hang and not a slow machine.
    EXPECT_LT(timer.elapsed(), 60000);
}

// Gives each test a shown, focused field whose timeChanged signals are recorded from the start, so
// the counts begin at zero.
class NaturalTimeEditTest : public ::testing::Test
{
protected:
    NaturalTimeEditTest()
    {
        QObject::connect(&m_field, &NaturalTimeEditWidget::timeChanged, m_changed.slot());
        m_field.show();
        m_field.setFocus();
    }

    // Unpacks the one-argument signal records into plain values, so a whole sequence can be
    // compared at once.
    std::vector<millisecs> times() const
    {
        std::vector<millisecs> result;
        for (const auto& call : m_changed.calls)
            result.push_back(std::get<0>(call));
        return result;
    }

    NaturalTimeEditWidget m_field;
    SignalRecorder<millisecs> m_changed;
};

TEST_F(NaturalTimeEditTest, ReportsWhileTypingAndRewritesOnReturn)
{
    EXPECT_EQ(m_field.text(), "0.00");
    m_field.selectAll();
    QTest::keyClicks(&m_field, "130");
    // Each key has the whole text read again: "1" is 1 s, "13" is 13 s and "130" is 1:30.
    EXPECT_EQ(times(), (std::vector<millisecs>{kSecond, 13 * kSecond, 90 * kSecond}));
    EXPECT_EQ(m_field.text(), "130");
    EXPECT_TRUE(m_field.isEditing());
    QTest::keyClick(&m_field, Qt::Key_Return);
    EXPECT_EQ(m_field.text(), "1:30.00");
    EXPECT_FALSE(m_field.isEditing());
    EXPECT_EQ(m_field.time(), 90 * kSecond);
    // Return rewrites the text but leaves the time at 90 s, so there is no fourth signal.
    EXPECT_EQ(m_changed.count(), 3);
}

TEST_F(NaturalTimeEditTest, SetTimeWhileTypingChangesTheValueNotTheText)
{
    m_field.selectAll();
    QTest::keyClicks(&m_field, "5");
    // The user's "5" must not be replaced under the cursor, so only the value changes. The single
    // signal counted below is the one from typing.
    m_field.setTime(7 * kSecond);
    EXPECT_EQ(m_field.text(), "5");
    EXPECT_EQ(m_field.time(), 7 * kSecond);
    EXPECT_EQ(m_changed.count(), 1);
    // The next refresh shows the value set from outside.
    QTest::keyClick(&m_field, Qt::Key_Return);
    // Return must not read the "5" still in the field again, or the 7 s set meanwhile would be
    // lost.
    EXPECT_EQ(m_field.text(), "7.00");
    EXPECT_EQ(m_changed.count(), 1);
    m_field.setTime(kHour + 2 * kMinute + 3450);
    EXPECT_EQ(m_field.text(), "1:02:03.45");
}

TEST_F(NaturalTimeEditTest, ClearLeavesTheFieldEmptyThroughFocusOut)
{
    m_field.clear();
    EXPECT_EQ(m_field.time(), NaturalTimeValidator::NoTime);
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    // Leaving a field normally refreshes its text; with no time held it must stay empty and not
    // turn into "0.00".
    QApplication::sendEvent(&m_field, &focusOut);
    EXPECT_TRUE(m_field.text().isEmpty());
    EXPECT_EQ(m_changed.count(), 0);

    m_field.setFocus();
    QTest::keyClicks(&m_field, "2");
    ASSERT_EQ(m_changed.count(), 1);
    EXPECT_EQ(times().back(), 2 * kSecond);
}

TEST_F(NaturalTimeEditTest, SetTextChangesNothing)
{
    m_field.setTime(3 * kSecond);
    // The text is made from the time, so setText must leave both as they are.
    m_field.setText("99");
    EXPECT_EQ(m_field.text(), "3.00");
    EXPECT_EQ(m_field.time(), 3 * kSecond);
}

TEST_F(NaturalTimeEditTest, DecimalsCompactAndFrameRateShapeTheText)
{
    const millisecs value = kMinute + 30 * kSecond + 456;
    struct Row
    {
        int decimals;
        bool compact;
        int frameRate;
        const char* expected;
    };
    // Decimals are cut, not rounded: 456 ms shows as ".4" or ".45". Frames go to the nearest: 456
    // ms is 11.4 frames at 25, shown as 11, and 13.68 at 30, shown as 14. At 50 the text stays in
    // hundredths and compact.
    const Row rows[] = {
        {0, true, 0, "1:30"},      {1, true, 0, "1:30.4"},        {2, true, 0, "1:30.45"},
        {3, true, 0, "1:30.456"},  {2, false, 0, "00:01:30.45"},  {2, true, 25, "00:01:30.11"},
        {2, true, 30, "00:01:30.14"}, {2, true, 50, "1:30.45"},
    };
    for (const Row& row : rows) {
        NaturalTimeEditWidget field(value, row.decimals);
        field.setCompact(row.compact);
        field.setFrameRate(row.frameRate);
        EXPECT_EQ(field.text(), QString::fromLatin1(row.expected)) << row.decimals << row.compact << row.frameRate;
    }
}

TEST_F(NaturalTimeEditTest, FramesAreTypedAfterThePoint)
{
    m_field.setFrameRate(25);
    m_field.selectAll();
    QTest::keyClicks(&m_field, "1.5");
    QTest::keyClick(&m_field, Qt::Key_Return);
    EXPECT_EQ(m_field.time(), 1200);
    EXPECT_EQ(m_field.text(), "00:00:01.05");
}

TEST_F(NaturalTimeEditTest, PastedNonsenseIsRefused)
{
    m_field.setTime(4 * kSecond);
    m_field.selectAll();
    for (const char* text : {"abc", "12345678901234567890123456789012345678901234567890", "1;2"}) {
        // With everything selected the insert replaces the whole text, so each paste is judged
        // alone and not joined to "4.00".
        m_field.selectAll();
        m_field.insert(QString::fromLatin1(text));
        EXPECT_EQ(m_field.text(), "4.00") << text;
    }
    // A 20-digit number is accepted by the pattern and read without overflow.
    m_field.selectAll();
    QTest::keyClicks(&m_field, "99999999999999999999");
    QTest::keyClick(&m_field, Qt::Key_Return);
    // Only the range is checked here: the value must be a real time and not the empty-field
    // sentinel.
    EXPECT_GE(m_field.time(), 0);
    EXPECT_LT(m_field.time(), NaturalTimeValidator::NoTime);
    EXPECT_FALSE(m_field.text().isEmpty());
}

TEST_F(NaturalTimeEditTest, SizeHintFitsTheWidestCanonicalText)
{
    const int sample = m_field.fontMetrics().horizontalAdvance("00:00:00.000");
    EXPECT_GT(m_field.sizeHint().width(), sample);
    // A field with another time and three decimals asks for the same size, so a layout does not
    // shift as the value changes.
    EXPECT_EQ(m_field.sizeHint(), NaturalTimeEditWidget(kHour, 3).sizeHint());
}

TEST_F(NaturalTimeEditTest, TheClickThatFocusesTheFieldSelectsEverything)
{
    m_field.setTime(90 * kSecond);
    // The fixture has already focused the field, so the focus event of a real click is sent by
    // hand before the click itself.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(&m_field, &focusIn);
    QTest::mouseClick(&m_field, Qt::LeftButton, {}, QPoint(3, m_field.height() / 2));
    EXPECT_EQ(m_field.selectedText(), "1:30.00");
    // Later clicks place the cursor as usual.
    QTest::mouseClick(&m_field, Qt::LeftButton, {}, QPoint(3, m_field.height() / 2));
    EXPECT_TRUE(m_field.selectedText().isEmpty());
}

} // namespace NaturalTimeTestFile
