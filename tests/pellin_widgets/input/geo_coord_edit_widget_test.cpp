// The coordinate editor typed into as a user types: decimal degrees and
// degree-minute-second texts read, limited and rewritten canonically, texts
// the pattern refuses never finishing an edit, and the change signal.

#include "pellin_widgets/input/geo_coord_edit_widget.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace GeoCoordEditWidgetTestFile {

struct Case
{
    GeoCoord::Axis axis;
    const char* typed;
    const char* shown;
};

// Key presses carrying each character, the signs beyond ASCII included.
void type(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Types the text into a fresh editor and presses Return; the text shown after.
QString enter(GeoCoordEditWidget& editor, const QString& text)
{
    editor.lineEdit()->clear();
    type(editor.lineEdit(), text);
    QTest::keyClick(editor.lineEdit(), Qt::Key_Return);
    return editor.lineEdit()->text();
}

TEST(GeoCoordEdit, TextsAreReadLimitedAndRewritten)
{
    const Case cases[] = {
        {GeoCoord::Latitude, "51.5", "51° 30′ 0″ N"},
        {GeoCoord::Latitude, "-33.8675", "33° 52′ 3″ S"}, // 121,923 seconds, rounded
        {GeoCoord::Latitude, "95", "90° 0′ 0″ N"},
        {GeoCoord::Latitude, "-1000000000000000000000", "90° 0′ 0″ S"},
        {GeoCoord::Latitude, "51", "51° 0′ 0″ N"},
        {GeoCoord::Longitude, "0 7 39 W", "0° 7′ 39″ W"},
        {GeoCoord::Longitude, "-0 7 39", "0° 7′ 39″ E"},
        {GeoCoord::Longitude, "-0.1278", "0° 7′ 40″ W"},
        {GeoCoord::Longitude, "-200 5 5", "180° 0′ 0″ W"},
        {GeoCoord::Longitude, "99999999999999999999 1 1 E", "0° 1′ 1″ E"},
        {GeoCoord::Latitude, "90 30 15 N", "90° 0′ 0″ N"},
        {GeoCoord::Latitude, "45 75 80 N", "45° 59′ 59″ N"},
        {GeoCoord::Latitude, "45° 30′", "45° 30′ 0″ N"},
        {GeoCoord::Latitude, "12° 3′ 4″ S", "12° 3′ 4″ S"},
    };
    for (const Case& c : cases) {
        GeoCoordEditWidget editor(c.axis);
        editor.show();
        EXPECT_EQ(enter(editor, QString::fromUtf8(c.typed)), QString::fromUtf8(c.shown)) << c.typed;
    }
}

TEST(GeoCoordEdit, RefusedTextsNeverFinishAnEdit)
{
    GeoCoordEditWidget latitude(GeoCoord::Latitude);
    latitude.show();
    QSignalSpy changed(&latitude, &GeoCoordEditWidget::coordinateChanged);
    for (const char* text : {"51 30 0 n", "51 30 0 E", "51.5.1", "N"}) {
        latitude.lineEdit()->setText(QString::fromUtf8(text));
        EXPECT_FALSE(latitude.lineEdit()->hasAcceptableInput()) << text;
        QTest::keyClick(latitude.lineEdit(), Qt::Key_Return);
    }
    EXPECT_EQ(changed.size(), 0);
}

TEST(GeoCoordEdit, SettingTheSameCoordinateAnnouncesOnce)
{
    GeoCoordEditWidget longitude(GeoCoord::Longitude);
    longitude.show();
    EXPECT_EQ(longitude.lineEdit()->text(), QString::fromUtf8("0° 0′ 0″ E"));
    QSignalSpy changed(&longitude, &GeoCoordEditWidget::coordinateChanged);
    const GeoCoord west{1, 3, 4, 5};
    longitude.setCoordinate(west);
    longitude.setCoordinate(west);
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(longitude.lineEdit()->text(), QString::fromUtf8("3° 4′ 5″ W"));
    // Confirming an unchanged text announces again.
    QTest::keyClick(longitude.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(changed.size(), 2);
    EXPECT_EQ(changed.last().at(0).value<GeoCoord>(), west);
}

// Pasted text as a user might bring it from elsewhere into the field as the
// program uses it (refusing what is out of range): control characters, a
// very long number, right-to-left letters, a hidden direction mark, a blank
// field. Nothing crashes, no other coordinate is announced and the
// coordinate held stays the one before.
TEST(GeoCoordEdit, PastedTextThatIsNoCoordinateChangesNothing)
{
    const QString pasted[] = {
        QStringLiteral("51\t30\n0 N"),        QStringLiteral("51\x01 30 0 N"),
        QString(10000, QLatin1Char('9')),     QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd 51"),
        QString::fromUtf8("\u202e51 30 0 N"), QString(),
    };
    {
        GeoCoordEditWidget latitude(GeoCoord::Latitude);
        latitude.setRefusesOutOfRange(true);
        const GeoCoord before{0, 51, 30, 0};
        latitude.setCoordinate(before);
        latitude.show();
        QSignalSpy changed(&latitude, &GeoCoordEditWidget::coordinateChanged);
        for (const QString& text : pasted) {
            QGuiApplication::clipboard()->setText(text);
            latitude.lineEdit()->setFocus();
            QTest::keyClick(latitude.lineEdit(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(latitude.lineEdit(), Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(latitude.lineEdit(), Qt::Key_Return);
            EXPECT_EQ(latitude.coordinate(), before) << text.left(20).toStdString();
            EXPECT_LE(latitude.lineEdit()->text().size(), 10000);
        }
        // Return on a field that shows the held coordinate confirms it again
        // (as a confirmation does); no other coordinate is ever announced.
        for (const QList<QVariant>& announced : changed)
            EXPECT_EQ(announced.at(0).value<GeoCoord>(), before);
    }
}

class LocaleSet
{
public:
    explicit LocaleSet(const char* name)
        : m_before(QLocale())
    {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
    }
    ~LocaleSet() { QLocale::setDefault(m_before); }
    LocaleSet(const LocaleSet&) = delete;
    LocaleSet& operator=(const LocaleSet&) = delete;

private:
    QLocale m_before;
};

QString inDigitsOf(const QLocale& locale, const char* latin)
{
    const QString zero = locale.zeroDigit();
    QString text = QString::fromUtf8(latin);
    for (QChar& c : text) {
        if (c.isDigit())
            c = QChar(zero.front().unicode() + (c.unicode() - u'0'));
        else if (c == QLatin1Char('.'))
            c = locale.decimalPoint().front();
    }
    return text;
}

// In each locale of the table the field writes a coordinate in the digits
// the rest of the program writes ("۵۱° ۳۰′ ۰″ N" in Persian; Latin digits
// once stood there beside Persian hints), and reads what is typed in either
// script: the locale's digits as its keyboard gives them, or Latin ones.
TEST(GeoCoordEdit, TheFieldWritesTheLocalesDigitsAndReadsEitherScript)
{
    struct Typed
    {
        GeoCoord::Axis axis;
        const char* typed;
        const char* shown;
        GeoCoord held;
    };
    const Typed typings[] = {
        {GeoCoord::Latitude, "51.5", "51° 30′ 0″ N", {0, 51, 30, 0}},
        {GeoCoord::Latitude, "35 41 22 N", "35° 41′ 22″ N", {0, 35, 41, 22}},
        {GeoCoord::Longitude, "51 23 20 E", "51° 23′ 20″ E", {0, 51, 23, 20}},
        {GeoCoord::Longitude, "-0.1278", "0° 7′ 40″ W", {1, 0, 7, 40}},
    };
    for (const char* name : {"en-GB", "en-US", "de-DE", "fr-FR", "fa-IR"}) {
        const LocaleSet locale(name);
        const QLocale here;
        SCOPED_TRACE(name);
        GeoCoordEditWidget set(GeoCoord::Latitude);
        set.show();
        set.setCoordinate({0, 35, 41, 22});
        EXPECT_EQ(set.lineEdit()->text().toStdString(), inDigitsOf(here, "35° 41′ 22″ N").toStdString());
        for (const Typed& each : typings) {
            for (const bool ownDigits : {true, false}) {
                const QString keys = ownDigits ? inDigitsOf(here, each.typed)
                                               : QString::fromUtf8(each.typed).replace(QLatin1Char('.'),
                                                                                       here.decimalPoint());
                SCOPED_TRACE(keys.toStdString());
                GeoCoordEditWidget editor(each.axis);
                editor.setRefusesOutOfRange(true);
                editor.show();
                EXPECT_EQ(enter(editor, keys).toStdString(), inDigitsOf(here, each.shown).toStdString());
                EXPECT_EQ(editor.coordinate(), each.held);
            }
        }
    }
}

} // namespace GeoCoordEditWidgetTestFile
