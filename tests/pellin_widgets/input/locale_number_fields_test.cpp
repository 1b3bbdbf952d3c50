// The number and coordinate fields under the locales their users write in
// (British, American, German, French), each set by the test and put back
// after: the decimal sign that locale writes is taken in every field, the
// coordinates included, and the other convention's is refused with the
// reason; no separator between the thousands is taken; limits are written as
// the locale writes numbers; every reason names what was typed and the limit
// it breaks; a coordinate is kept to the whole second the project stores,
// rounded, and the field says so. Typed keys into the real widgets, with the
// application's input rules in force, as in the program.

#include "model/stream_bytes.h"
#include "pellin_core/length_strategy.h"
#include "pellin_widgets/input/geo_coord_edit_widget.h"
#include "pellin_widgets/input/length_spin_box.h"
#include "pellin_widgets/input/refusal_tip.h"
#include "pellin_widgets/input/refused_text.h"
#include "pellin_widgets/input/rotation_spin_box.h"
#include "scheduling/astro/location_data.h"

#include "support/foreign_digits.h"
#include "support/keys_typed.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace LocaleNumberFieldsTestFile {

// The default locale every field follows, set for the test and put back.
class ScopedLocale
{
public:
    explicit ScopedLocale(const char* name) { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }
    ~ScopedLocale() { QLocale::setDefault(m_previous); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    QLocale m_previous;
};

enum class Kind { Length, WholeLength, Angle, Latitude, Longitude };

// A field on a page of its own, with a line edit to click into afterwards.
struct Field
{
    std::unique_ptr<QWidget> page = std::make_unique<QWidget>();
    QWidget* typedInto = nullptr;
    QLineEdit* next = nullptr;
    std::function<QString()> shown;
    std::function<QString()> stored;
};

QString coordinateText(const GeoCoord& c)
{
    return QStringLiteral("%1/%2/%3/%4").arg(c.negative).arg(c.degrees).arg(c.minutes).arg(c.seconds);
}

void make(Field& field, Kind kind)
{
    auto* layout = new QVBoxLayout(field.page.get());
    switch (kind) {
    case Kind::Length: {
        // The canvas sides: from 1 mm to 81920 mm, shown in metres.
        auto* box = new LengthSpinBox(std::make_shared<Pellin::DefaultLengthStrategy>(Pellin::LengthUnit::Meters));
        box->setRange(1, 81920);
        box->setValue(2500);
        layout->addWidget(box);
        field.typedInto = box->spinBox();
        field.shown = [box] { return box->spinBox()->text(); };
        field.stored = [box] { return QString::number(box->value()); };
        break;
    }
    case Kind::WholeLength: {
        // A fixture's place on a canvas without units: whole numbers.
        auto* box = new LengthSpinBox(std::make_shared<Pellin::DefaultLengthStrategy>(Pellin::LengthUnit::None));
        box->setRange(0, 600);
        box->setValue(100);
        layout->addWidget(box);
        field.typedInto = box->spinBox();
        field.shown = [box] { return box->spinBox()->text(); };
        field.stored = [box] { return QString::number(box->value()); };
        break;
    }
    case Kind::Angle: {
        auto* box = new RotationSpinBox;
        box->setValue(45);
        layout->addWidget(box);
        field.typedInto = box;
        field.shown = [box] { return box->text(); };
        field.stored = [box] { return QString::number(box->value()); };
        break;
    }
    case Kind::Latitude:
    case Kind::Longitude: {
        auto* edit = new GeoCoordEditWidget(kind == Kind::Latitude ? GeoCoord::Latitude : GeoCoord::Longitude);
        // As the location pages use it.
        edit->setRefusesOutOfRange(true);
        edit->setCoordinate(GeoCoord{0, 10, 0, 0});
        layout->addWidget(edit);
        field.typedInto = edit->lineEdit();
        field.shown = [edit] { return edit->lineEdit()->text(); };
        field.stored = [edit] { return coordinateText(edit->coordinate()); };
        break;
    }
    }
    field.next = new QLineEdit(field.page.get());
    layout->addWidget(field.next);
}

struct Case
{
    const char* locale;
    Kind kind;
    const char* keys; // typed over the whole value
    const char* shown;
    const char* stored;
    // The start of the reason or note shown at the field; empty for none.
    const char* said;
};

// The canvas side starts at 2500 mm, a place without units at 100, the
// angle at 45, a coordinate at
// 10 degrees north or east (stored "0/10/0/0").
const Case cases[] = {
    // The decimal sign each locale writes, in every field.
    {"de_DE", Kind::Length, "41,5", "41,5m", "41500", ""},
    {"fr_FR", Kind::Length, "41,5", "41,5m", "41500", ""},
    {"en_GB", Kind::Length, "41.5", "41.5m", "41500", ""},
    {"en_US", Kind::Length, "41.5", "41.5m", "41500", ""},
    {"de_DE", Kind::Latitude, "52,5", "52° 30′ 0″ N", "0/52/30/0", ""},
    {"fr_FR", Kind::Longitude, "-0,1278", "0° 7′ 40″ W", "1/0/7/40", "-0,1278 is kept as 0° 7′ 40″ W"},
    {"en_GB", Kind::Latitude, "52.5", "52° 30′ 0″ N", "0/52/30/0", ""},
    {"en_US", Kind::Longitude, "-73.9857", "73° 59′ 9″ W", "1/73/59/9", "-73.9857 is kept as 73° 59′ 9″ W"},
    // The other convention's sign is refused, with the sign to write.
    {"de_DE", Kind::Length, "41.5", "41.5m", "2500",
     "\u201c.\u201d cannot be typed here: decimals are written with \u201c,\u201d (1,5), and the thousands without "
     "separators; this field takes a number from 0,001m to 81,92m."},
    {"fr_FR", Kind::Latitude, "52.5", "52.5", "0/10/0/0",
     "\u201c.\u201d cannot be part of a coordinate here. Decimals are written with \u201c,\u201d (51,5)."},
    {"de_DE", Kind::Latitude, "52.5", "52.5", "0/10/0/0",
     "\u201c.\u201d cannot be part of a coordinate here. Decimals are written with \u201c,\u201d (51,5)."},
    {"en_GB", Kind::Length, "41,5", "41,5m", "2500",
     "\u201c,\u201d cannot be typed here: decimals are written with \u201c.\u201d (1.5), and the thousands without "
     "separators; this field takes a number from 0.001m to 81.92m."},
    {"en_US", Kind::Latitude, "52,5", "52,5", "0/10/0/0",
     "\u201c,\u201d cannot be part of a coordinate here. Decimals are written with \u201c.\u201d (51.5)."},
    // Digits grouped with a space: the space is what is wrong, not the
    // decimal sign after it, in either convention; the reason names the
    // text as it reads after the last key (in full below).
    {"fr_FR", Kind::Latitude, "1 234,5", "1 234,5", "0/10/0/0", "\u201c1 234,5\u201d groups its digits with a space"},
    {"de_DE", Kind::Longitude, "1 234,5", "1 234,5", "0/10/0/0", "\u201c1 234,5\u201d groups its digits with a space"},
    {"en_US", Kind::Latitude, "1 234,5", "1 234,5", "0/10/0/0", "\u201c1 234,5\u201d groups its digits with a space"},
    {"en_GB", Kind::Longitude, "12 345.5", "12 345.5", "0/10/0/0",
     "\u201c12 345.5\u201d groups its digits with a space"},
    // A field of whole numbers refuses the decimal sign itself, not the
    // digit after it.
    {"fr_FR", Kind::WholeLength, "150,5", "150,5", "100",
     "\u201c,\u201d cannot be typed here: this field takes whole numbers from 0 to 600."},
    {"en_GB", Kind::WholeLength, "150.5", "150.5", "100",
     "\u201c.\u201d cannot be typed here: this field takes whole numbers from 0 to 600."},
    // No separator between the thousands, as the reason says.
    {"fr_FR", Kind::Length, "1 500", "1 500m", "2500",
     "A space cannot be typed here: this field takes a number from 0,001m to 81,92m, written without separators "
     "between the thousands."},
    {"en_GB", Kind::Length, "1 500", "1 500m", "2500",
     "A space cannot be typed here: this field takes a number from 0.001m to 81.92m, written without separators "
     "between the thousands."},
    // Limits as the locale writes numbers, never "81.920".
    {"de_DE", Kind::Length, "90000", "90000m", "2500", "90000 is more than 81,92m, the largest this field takes."},
    {"en_US", Kind::Length, "90000", "90000m", "2500", "90000 is more than 81.92m, the largest this field takes."},
    // The limit a negative number breaks, named with it.
    {"en_GB", Kind::Angle, "-361", "-361\u00b0", "45", "-361 is less than -360\u00b0, the smallest this field takes."},
    {"de_DE", Kind::Angle, "-361", "-361\u00b0", "45", "-361 is less than -360\u00b0, the smallest this field takes."},
    // A tenth of a second typed is rounded to the whole second the project
    // keeps, and said; decimal degrees too.
    {"de_DE", Kind::Latitude, "51 30 29,2 N", "51° 30′ 29″ N", "0/51/30/29",
     "51 30 29,2 N is kept as 51° 30′ 29″ N: the project stores a coordinate to the whole second."},
    {"en_GB", Kind::Latitude, "4.9041", "4° 54′ 15″ N", "0/4/54/15",
     "4.9041 is kept as 4° 54′ 15″ N: the project stores a coordinate to the whole second."},
    {"fr_FR", Kind::Latitude, "51 30 59,7 N", "51° 31′ 0″ N", "0/51/31/0", "51 30 59,7 N is kept as 51° 31′ 0″ N"},
    // Beyond a pole by a tenth of a second.
    {"en_GB", Kind::Latitude, "90 0 0.1 N", "90 0 0.1 N", "0/10/0/0",
     "90 0 0.1 N is beyond a pole: a latitude is from 90° S to 90° N."},
    {"de_DE", Kind::Latitude, "90 0 0,1 N", "90 0 0,1 N", "0/10/0/0",
     "90 0 0,1 N is beyond a pole: a latitude is from 90° S to 90° N."},
};

// Selects the field's text, types the keys, then clicks into the next field.
// The reasons and notes shown at the field on the way.
QStringList typeAndLeave(Field& field, const QString& keys)
{
    QStringList said;
    field.typedInto->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(field.typedInto, Qt::Key_A, Qt::ControlModifier);
    QToolTip::hideText();
    TestSupport::typeKeys(*field.typedInto, keys);
    if (QToolTip::isVisible())
        said << QToolTip::text();
    QTest::mouseClick(field.next, Qt::LeftButton);
    QCoreApplication::processEvents();
    if (QToolTip::isVisible())
        said << QToolTip::text();
    said << field.typedInto->toolTip() << RefusedText::reasonOf(*field.typedInto);
    if (auto* edit = qobject_cast<GeoCoordEditWidget*>(field.typedInto->parentWidget()))
        said << edit->roundingNote();
    said.removeAll(QString());
    return said;
}

void showActive(Field& field)
{
    field.page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(field.page.get()));
    field.page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(field.page.get()));
}

TEST(LocaleNumberFields, EachLocalesDecimalSignIsTakenAndTheOtherRefusedWithTheLimitItBreaks)
{
    const QLocale before;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(int(c.kind)) + ": " + c.keys);
        const ScopedLocale locale(c.locale);
        Field field;
        make(field, c.kind);
        ASSERT_NO_FATAL_FAILURE(showActive(field));
        const QStringList said = typeAndLeave(field, QString::fromUtf8(c.keys));
        EXPECT_EQ(field.shown().toStdString(), c.shown);
        EXPECT_EQ(field.stored().toStdString(), c.stored);
        const QString expected = QString::fromUtf8(c.said);
        if (expected.isEmpty()) {
            EXPECT_TRUE(said.isEmpty() || std::none_of(said.begin(), said.end(), [](const QString& text) {
                            return text.contains(QStringLiteral("cannot")) || text.contains(QStringLiteral("kept as"));
                        }))
                << said.join(QStringLiteral(" | ")).toStdString();
        } else {
            EXPECT_TRUE(std::any_of(said.begin(), said.end(),
                                    [&](const QString& text) { return text.startsWith(expected); }))
                << said.join(QStringLiteral(" | ")).toStdString();
        }
    }
    EXPECT_EQ(QLocale(), before) << "the locale is put back";
}

// The character a coordinate refuses after digits grouped with a space is a
// decimal sign it would take elsewhere: the reason blames the space, in the
// locale that writes a decimal comma and in the one that writes a point.
TEST(LocaleNumberFields, ACoordinateRefusesDigitsGroupedWithASpaceForTheSpace)
{
    const struct
    {
        const char* locale;
        Kind kind;
        const char* keys;
        const char* said;
    } cases[] = {
        {"fr_FR", Kind::Latitude, "1 234,",
         "\u201c1 234,\u201d groups its digits with a space: a coordinate is written without one in its number "
         "(51,5), and a space parts the degrees from the minutes (51 30 26,5 N)."},
        {"de_DE", Kind::Longitude, "1 234,",
         "\u201c1 234,\u201d groups its digits with a space: a coordinate is written without one in its number "
         "(51,5), and a space parts the degrees from the minutes (51 30 26,5 N)."},
        {"en_US", Kind::Latitude, "1 234,",
         "\u201c1 234,\u201d groups its digits with a space: a coordinate is written without one in its number "
         "(51.5), and a space parts the degrees from the minutes (51 30 26.5 N)."},
        {"en_GB", Kind::Longitude, "12 345.",
         "\u201c12 345.\u201d groups its digits with a space: a coordinate is written without one in its number "
         "(51.5), and a space parts the degrees from the minutes (51 30 26.5 N)."},
        // Not grouped: the other convention's sign is the one blamed.
        {"de_DE", Kind::Latitude, "52.",
         "\u201c.\u201d cannot be part of a coordinate here. Decimals are written with \u201c,\u201d (51,5)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + ": " + c.keys);
        const ScopedLocale locale(c.locale);
        Field field;
        make(field, c.kind);
        ASSERT_NO_FATAL_FAILURE(showActive(field));
        field.typedInto->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(field.typedInto, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field.typedInto, QString::fromUtf8(c.keys));
        EXPECT_EQ(RefusedText::reasonOf(*field.typedInto).toStdString(), c.said);
        EXPECT_EQ(field.stored().toStdString(), "0/10/0/0");
    }
}

// Every refusal is a sentence: a rule's reason that begins with its own
// words ("a space cannot be typed here") begins with a capital; one that
// begins with what was typed is left as typed.
TEST(LocaleNumberFields, EveryRefusalBeginsWithACapital)
{
    const struct
    {
        const char* reason;
        const char* sentence;
    } cases[] = {
        {"a space cannot be typed here.", "A space cannot be typed here."},
        {"\u00e9tait refus\u00e9.", "\u00c9tait refus\u00e9."},
        {"\u201cx\u201d cannot be typed here.", "\u201cx\u201d cannot be typed here."},
        {"12,5 is more than 8.", "12,5 is more than 8."},
        {"The field is empty.", "The field is empty."},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusalSentence(QString::fromUtf8(c.reason)).toStdString(), c.sentence);

    for (const char* name : {"fr_FR", "en_GB"}) {
        SCOPED_TRACE(name);
        const ScopedLocale locale(name);
        Field field;
        make(field, Kind::Length);
        ASSERT_NO_FATAL_FAILURE(showActive(field));
        field.typedInto->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(field.typedInto, Qt::Key_A, Qt::ControlModifier);
        QToolTip::hideText();
        QTest::keyClicks(field.typedInto, QStringLiteral("1 5"));
        const QString reason = RefusedText::reasonOf(*field.typedInto);
        EXPECT_TRUE(reason.startsWith(QStringLiteral("A space cannot be typed here"))) << reason.toStdString();
        EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("A space"))) << QToolTip::text().toStdString();
    }
}

// A number copied from a text in another locale's form is refused whole,
// with the reason, and the length stays as it was.
TEST(LocaleNumberFields, APasteInAnotherLocalesFormIsRefused)
{
    struct Paste
    {
        const char* locale;
        const char* pasted;
        const char* said;
    } pastes[] = {
        {"de_DE", "41.5", "\u201c.\u201d cannot be typed here: decimals are written with \u201c,\u201d"},
        {"fr_FR", "1,500.25", "\u201c.\u201d cannot be typed here: decimals are written with \u201c,\u201d"},
        {"en_GB", "41,5", "\u201c,\u201d cannot be typed here: decimals are written with \u201c.\u201d"},
        {"en_US", "1.500,25", "\u201c,\u201d cannot be typed here: decimals are written with \u201c.\u201d"},
    };
    for (const Paste& p : pastes) {
        SCOPED_TRACE(std::string(p.locale) + ": " + p.pasted);
        const ScopedLocale locale(p.locale);
        Field field;
        make(field, Kind::Length);
        ASSERT_NO_FATAL_FAILURE(showActive(field));
        QGuiApplication::clipboard()->setText(QString::fromUtf8(p.pasted));
        field.typedInto->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(field.typedInto, Qt::Key_A, Qt::ControlModifier);
        QToolTip::hideText();
        QTest::keyClick(field.typedInto, Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_TRUE(QToolTip::text().startsWith(QString::fromUtf8(p.said))) << QToolTip::text().toStdString();
        QTest::keyClick(field.typedInto, Qt::Key_Return);
        EXPECT_EQ(field.stored().toStdString(), "2500");
    }
}

// Limits of a length in feet are those the unit shows: no 0.00 ft the box
// would take and the canvas then refuse.
TEST(LocaleNumberFields, ALengthsLimitsAreOnesItsUnitShows)
{
    const ScopedLocale locale("en_GB");
    auto strategy = std::make_shared<Pellin::DefaultLengthStrategy>(Pellin::LengthUnit::Feet);
    LengthSpinBox box(strategy);
    box.setRange(1, 81920);
    EXPECT_DOUBLE_EQ(box.spinBox()->minimum(), 0.01);
    EXPECT_DOUBLE_EQ(box.spinBox()->maximum(), 268.76);
}

// A coordinate typed with a decimal comma in Germany, saved, and reopened
// where a decimal point is written: the same place, shown in the other
// locale's reading, and it reads back to the same stored value there.
TEST(LocaleNumberFields, AGermanTypedCoordinateIsTheSamePlaceReopenedInBritain)
{
    LocationData location;
    {
        const ScopedLocale locale("de_DE");
        for (Kind kind : {Kind::Latitude, Kind::Longitude}) {
            Field field;
            make(field, kind);
            ASSERT_NO_FATAL_FAILURE(showActive(field));
            typeAndLeave(field, kind == Kind::Latitude ? QStringLiteral("51,508113") : QStringLiteral("-0,075951"));
            auto* edit = qobject_cast<GeoCoordEditWidget*>(field.typedInto->parentWidget());
            ASSERT_NE(edit, nullptr);
            (kind == Kind::Latitude ? location.latitude : location.longitude) = edit->coordinate();
        }
    }
    EXPECT_EQ(location.latitude, (GeoCoord{0, 51, 30, 29}));
    EXPECT_EQ(location.longitude, (GeoCoord{1, 0, 4, 33}));
    // As a project file of this program's time holds it.
    constexpr quint16 archiveVersion = 791;
    LocationData loaded;
    TestBytes::loadFrom(loaded, TestBytes::saveToBytes(location), archiveVersion);
    EXPECT_EQ(loaded.latitude, location.latitude);
    EXPECT_EQ(loaded.longitude, location.longitude);

    const ScopedLocale locale("en_GB");
    Field field;
    make(field, Kind::Latitude);
    auto* edit = qobject_cast<GeoCoordEditWidget*>(field.typedInto->parentWidget());
    ASSERT_NE(edit, nullptr);
    edit->setCoordinate(loaded.latitude);
    EXPECT_EQ(edit->lineEdit()->text().toStdString(), "51° 30′ 29″ N");
    ASSERT_NO_FATAL_FAILURE(showActive(field));
    // Confirmed as shown, it is the stored value still.
    field.typedInto->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(field.typedInto, Qt::Key_Return);
    EXPECT_EQ(edit->coordinate(), loaded.latitude);
}

// The latitude and longitude fields' hint and every refusal they give as keys
// are typed, in the locales' digits: the limits (90° S, 59 minutes) and the
// examples (51 30 26,5 N) alike.
TEST(LocaleNumberFields, ACoordinatesHintAndRefusalsWriteTheLocalesDigits)
{
    const struct
    {
        Kind kind;
        const char* keys;
        const char* says; // a word of the refusal, so the right one is read
    } typings[] = {
        {Kind::Latitude, "95", "pole"},
        {Kind::Longitude, "190", "date line"},
        {Kind::Latitude, "45 75 0", "minutes"},
        // Digits grouped by a space, then the locale's decimal sign (#).
        {Kind::Latitude, "1 234#", "space"},
        {Kind::Longitude, "2;", "coordinate"},
    };
    for (const char* name : {"en_GB", "de_DE", "fr_FR", "fa_IR", "ar_EG"}) {
        const ScopedLocale locale(name);
        for (const auto& t : typings) {
            SCOPED_TRACE(std::string(name) + ": " + t.keys);
            Field field;
            make(field, t.kind);
            ASSERT_NO_FATAL_FAILURE(showActive(field));
            const QString hint = field.typedInto->toolTip();
            EXPECT_FALSE(hint.isEmpty());
            EXPECT_EQ(TestSupport::foreignDigits(hint, QString()), "") << hint.toStdString();
            const QString keys = QString::fromUtf8(t.keys).replace(QLatin1Char('#'), QLocale().decimalPoint());
            QStringList said = typeAndLeave(field, keys);
            said.removeAll(hint);
            const QString word = QString::fromUtf8(t.says);
            const auto refusal = std::find_if(said.begin(), said.end(), [&](const QString& text) {
                return text.contains(word) && text != keys;
            });
            ASSERT_NE(refusal, said.end()) << said.join(QStringLiteral(" | ")).toStdString();
            for (const QString& text : said)
                EXPECT_EQ(TestSupport::foreignDigits(text, keys), "") << text.toStdString();
        }
    }
}

} // namespace LocaleNumberFieldsTestFile
