// Every kind of field that takes a number, an address, a time or a
// coordinate, typed into as a user types: an out-of-range text, a malformed
// one and a valid one, each after selecting the field's text, then a click
// into the next field. What the field shows, the reason it gives (the tool
// tip at the field), whether it is marked as holding a refused text and the
// value it (or its owner, following its edits) holds afterwards are checked:
// a text the field cannot take stays in the field whole, as typed, marked
// with its reason, and the value stays as it was before the typing; the
// field never goes on from a text of its own making.
// The application's input rules are in force, as in the program.

#include "pellin_core/length_strategy.h"
#include "pellin_widgets/input/geo_coord_edit_widget.h"
#include "pellin_widgets/input/ip_address_edit.h"
#include "pellin_widgets/input/length_spin_box.h"
#include "pellin_widgets/input/natural_time_edit_widget.h"
#include "pellin_widgets/input/refused_text.h"
#include "pellin_widgets/input/rotation_spin_box.h"
#include "pellin_widgets/input/up_to_most_universe_validator.h"

#include <QApplication>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace TypedInputFieldsTestFile {

// A field on a page of its own, with a line edit to click into afterwards.
struct Field
{
    std::unique_ptr<QWidget> page = std::make_unique<QWidget>();
    QWidget* typedInto = nullptr;
    QLineEdit* next = nullptr;
    // The text the field shows.
    std::function<QString()> shown;
    // The value the field holds, as text.
    std::function<QString()> held;
};

struct Typing
{
    const char* keys;
    const char* shown;
    // The start of the reason shown at the field; empty when none is.
    const char* reason;
    const char* held;
    // The field holds a refused text, marked, after the click.
    bool refused = false;
};

struct Row
{
    const char* field;
    std::function<void(Field&)> make;
    std::vector<Typing> typings;
};

template <typename Widget>
Widget* place(Field& field, Widget* widget, QWidget* typedInto = nullptr)
{
    auto* layout = new QVBoxLayout(field.page.get());
    layout->addWidget(widget);
    field.next = new QLineEdit(field.page.get());
    layout->addWidget(field.next);
    field.typedInto = typedInto ? typedInto : widget;
    return widget;
}

void port(Field& field)
{
    auto* box = place(field, new QSpinBox);
    box->setRange(1, 65535);
    box->setValue(1883);
    field.shown = [box] { return box->text(); };
    field.held = [box] { return QString::number(box->value()); };
}

void decimal(Field& field)
{
    auto* box = place(field, new QDoubleSpinBox);
    box->setRange(0, 1000);
    box->setDecimals(2);
    box->setSuffix(QStringLiteral(" m"));
    box->setValue(12.5);
    field.shown = [box] { return box->text(); };
    field.held = [box] { return QString::number(box->value()); };
}

void length(Field& field)
{
    auto strategy = std::make_shared<Pellin::DefaultLengthStrategy>(Pellin::LengthUnit::Millimeters);
    auto* box = new LengthSpinBox(strategy);
    place(field, box, box->spinBox());
    box->setRange(0, 100000);
    box->setValue(2500);
    field.shown = [box] { return box->spinBox()->text(); };
    field.held = [box] { return QString::number(box->value()); };
}

void rotation(Field& field)
{
    auto* box = place(field, new RotationSpinBox);
    box->setValue(45);
    field.shown = [box] { return box->text(); };
    field.held = [box] { return QString::number(box->value()); };
}

QString dotted(quint32 address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg(address & 0xFF);
}

void address(Field& field)
{
    auto* edit = place(field, new IPAddressEdit(0xC0A80001));
    field.shown = [edit] { return edit->text(); };
    field.held = [edit] { return dotted(edit->address()); };
}

void multicast(Field& field)
{
    auto* edit = place(field, new IPAddressEdit);
    edit->setOption(IPAddressEdit::MulticastOnly, true);
    edit->setAddress(0xEF010203);
    field.shown = [edit] { return edit->text(); };
    field.held = [edit] { return dotted(edit->address()); };
}

void code(Field& field)
{
    auto* edit = place(field, new QLineEdit);
    edit->setValidator(new InputTest::UpToMostUniverseValidator(edit));
    edit->setText(QStringLiteral("120"));
    // An owner that takes the field's edits as they are typed.
    auto owned = std::make_shared<QString>(edit->text());
    QObject::connect(edit, &QLineEdit::textEdited, edit, [owned](const QString& text) { *owned = text; });
    field.shown = [edit] { return edit->text(); };
    field.held = [owned] { return *owned; };
}

void duration(Field& field)
{
    auto* edit = place(field, new NaturalTimeEditWidget(2000, 2));
    field.shown = [edit] { return edit->text(); };
    field.held = [edit] { return QString::number(edit->time()); };
}

void latitude(Field& field)
{
    auto* edit = new GeoCoordEditWidget(GeoCoord::Latitude);
    place(field, edit, edit->lineEdit());
    edit->setRefusesOutOfRange(true);
    edit->setCoordinate(GeoCoord{0, 10, 0, 0});
    field.shown = [edit] { return edit->lineEdit()->text(); };
    field.held = [edit] { return edit->coordinate().toString(GeoCoord::Latitude); };
}

void timeOfDay(Field& field)
{
    auto* edit = place(field, new QTimeEdit(QTime(16, 23)));
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    field.shown = [edit] { return edit->text(); };
    field.held = [edit] { return edit->time().toString(QStringLiteral("HH:mm")); };
}

void date(Field& field)
{
    auto* edit = place(field, new QDateEdit(QDate(2024, 3, 5)));
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    field.shown = [edit] { return edit->text(); };
    field.held = [edit] { return edit->date().toString(Qt::ISODate); };
}

const std::vector<Row>& rows()
{
    static const std::vector<Row> table = {
        {"port (QSpinBox 1..65535)",
         port,
         {{"70000", "70000", "70000 is more than 65535, the largest this field takes.", "1883", true},
          // Put right after the refusal: the number the user went on to
          // type, and the reason goes with the correction.
          {"70000\b\b1", "7001", "", "7001"},
          {"70000\b1", "70001", "70001 is more than 65535", "1883", true},
          // The reason names all that was typed, not the number first refused.
          {"700000", "700000", "700000 is more than 65535, the largest this field takes.", "1883", true},
          {"0", "0", "0 is less than 1, the smallest this field takes", "1883", true},
          {"0\b5", "5", "", "5"},
          {"ab", "ab", "\u201ca\u201d cannot be typed here: this field takes a number from 1 to 65535.", "1883", true},
          {"-5", "-5", "-5 is less than 1, the smallest this field takes.", "1883", true},
          {"8080", "8080", "", "8080"}}},
        {"decimal (QDoubleSpinBox 0..1000, 2 places)",
         decimal,
         {{"1500", "1500 m", "1500 is more than 1000 m, the largest this field takes.", "12.5", true},
          {"3.456", "3.456 m", "3.456 has more decimal places than the 2 this field takes.", "12.5", true},
          {"15000", "15000 m", "15000 is more than 1000 m, the largest this field takes.", "12.5", true},
          {"3.4567", "3.4567 m", "3.4567 has more decimal places than the 2 this field takes.", "12.5", true},
          {"3x", "3x m", "\u201cx\u201d cannot be typed here: this field takes a number from 0 m to 1000 m.", "12.5",
           true},
          // Neither 15 nor 3: what was typed, refused.
          {"1,5", "1,5 m", "\u201c,\u201d cannot be typed here: decimals are written with \u201c.\u201d (1.5), and the thousands without separators; this field takes a number from 0 m to 1000 m.",
           "12.5", true},
          {"-3", "-3 m", "-3 is less than 0 m, the smallest this field takes.", "12.5", true},
          {"3.25", "3.25 m", "", "3.25"}}},
        {"length (LengthSpinBox in mm, 0..100000)",
         length,
         {{"200000", "200000mm", "200000 is more than 100000mm, the largest this field takes.", "2500", true},
          {"2,5", "2,5mm",
           "\u201c,\u201d cannot be typed here: decimals are written with \u201c.\u201d (1.5), and the thousands without separators; this field takes a number from 0mm to 100000mm.", "2500",
           true},
          {"1200", "1200mm", "", "1200"}}},
        {"angle (RotationSpinBox)",
         rotation,
         {{"400", "400\u00b0", "400 is more than 360\u00b0, the largest this field takes.", "45", true},
          {"9o", "9o\u00b0", "\u201co\u201d cannot be typed here", "45", true},
          {"270", "-90\u00b0", "", "-90"}}},
        {"address (IPAddressEdit)",
         address,
         // Typed over the whole address: what was typed, refused, and the
         // address before; once it is a whole address, it is taken.
         {{"300", "300", "300 is too large: each part of an address is a number from 0 to 255.", "192.168.0.1",
           true},
          {"300\b.1.2.3", "30.1.2.3", "", "30.1.2.3"},
          {"1a0", "1a0", "\u201ca\u201d cannot be typed into an address", "192.168.0.1", true},
          {"10.0.0.1234", "10.0.0.1234", "1234 is too large", "192.168.0.1", true},
          {"10.5", "10.5.0.0", "", "10.5.0.0"},
          {"192.168.1.20", "192.168.1.20", "", "192.168.1.20"}}},
        {"multicast address (IPAddressEdit, MulticastOnly)",
         multicast,
         // Typed over the whole address: a new one from its first part. A
         // first part that begins no multicast address stays as typed,
         // refused, as the field is left.
         {{"10", "10.0.0.0", "10 does not begin a multicast address", "239.1.2.3", true},
          {"2x30", "2x30", "\u201cx\u201d cannot be typed into an address", "239.1.2.3", true},
          {"224.9", "224.9.0.0", "", "224.9.0.0"}}},
        {"code (QLineEdit, a checked number 0..32767)",
         code,
         {{"32768", "32768", "\u201c32768\u201d cannot be typed into this field.", "120", true},
          {"32768\b5", "32765", "", "32765"},
          {"327680", "327680", "\u201c327680\u201d cannot be typed into this field.", "120", true},
          {"3x", "3x", "\u201cx\u201d cannot be typed into this field.", "120", true},
          {"32767", "32767", "", "32767"}}},
        {"duration (NaturalTimeEditWidget)",
         duration,
         {{"1:30x", "1:30x", "\u201cx\u201d cannot be part of a time here", "2000", true},
          {"1m?", "1m?", "\u201c?\u201d cannot be part of a time here", "2000", true},
          {"150", "1:50.00", "150 reads as 1:50: digits alone are hours, minutes and seconds. For 150 seconds, "
                             "type 150s.", "110000"},
          {"150s", "2:30.00", "", "150000"},
          {"1.5h", "1:30:00.00", "", "5400000"}}},
        {"latitude (GeoCoordEditWidget)",
         latitude,
         {{"95", "95", "95 is beyond a pole: a latitude is from 90\u00b0 S to 90\u00b0 N.",
           "10\u00b0 0\u2032 0\u2033 N"},
          {"45 75 0 N", "45 75 0 N", "45 75 0 N has more than 59 minutes or seconds", "10\u00b0 0\u2032 0\u2033 N"},
          {"51x", "51x", "\u201cx\u201d cannot be part of a coordinate here.", "10\u00b0 0\u2032 0\u2033 N", true},
          {"51.5", "51\u00b0 30\u2032 0\u2033 N", "", "51\u00b0 30\u2032 0\u2033 N"}}},
        {"time of day (QTimeEdit HH:mm)",
         timeOfDay,
         {{"25", "25:23", "\u201c25\u201d cannot be typed here: this part of the field is an hour from 0 to 23.",
           "16:23", true},
          {"1x", "1x:23", "\u201cx\u201d cannot be typed here", "16:23", true},
          {"1930", "19:30", "", "19:30"}}},
        {"date (QDateEdit dd.MM.yyyy)",
         date,
         {{"35", "35.03.2024", "\u201c35\u201d cannot be typed here: this part of the field is a day of the month.",
           "2024-03-05", true},
          {"32", "32.03.2024", "\u201c32\u201d cannot be typed here: this part of the field is a day of the month.",
           "2024-03-05", true},
          {"2412x", "24.12.x", "\u201cx\u201d cannot be typed here", "2024-03-05", true},
          {"2412202", "24.12.202", "24.12.202 is not a date this field takes, from 14.09.1752 to 31.12.9999.",
           "2024-03-05", true},
          {"24122025", "24.12.2025", "", "2025-12-24"}}},
    };
    return table;
}

// Selects the field's text and types, then clicks into the next field. The
// reasons shown at the field: the tool tip standing after the typing, and the
// one after the click (a click hides the first).
QStringList typeAndLeave(Field& field, const QString& keys)
{
    QStringList reasons;
    field.typedInto->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(field.typedInto, Qt::Key_A, Qt::ControlModifier);
    QToolTip::hideText();
    QTest::keyClicks(field.typedInto, keys);
    if (QToolTip::isVisible())
        reasons << QToolTip::text();
    QTest::mouseClick(field.next, Qt::LeftButton);
    QCoreApplication::processEvents();
    if (QToolTip::isVisible())
        reasons << QToolTip::text();
    return reasons;
}

TEST(TypedInputFields, ARefusedTextStaysAsTypedMarkedAndTheValueStaysAsItWas)
{
    for (const Row& row : rows()) {
        for (const Typing& typing : row.typings) {
            SCOPED_TRACE(std::string(row.field) + ": " + typing.keys);
            Field field;
            row.make(field);
            field.page->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(field.page.get()));
            field.page->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(field.page.get()));
            const QStringList reasons = typeAndLeave(field, QString::fromUtf8(typing.keys));
            EXPECT_EQ(field.shown().toStdString(), typing.shown);
            if (*typing.reason) {
                const QString expected = QString::fromUtf8(typing.reason);
                EXPECT_TRUE(std::any_of(reasons.begin(), reasons.end(), [&](const QString& reason) {
                    return reason.startsWith(expected);
                })) << reasons.join(QStringLiteral(" | ")).toStdString();
            } else {
                EXPECT_TRUE(reasons.isEmpty()) << reasons.join(QStringLiteral(" | ")).toStdString();
            }
            EXPECT_EQ(field.held().toStdString(), typing.held);
            EXPECT_EQ(RefusedText::refusedFieldIn(*field.page) != nullptr, typing.refused);
            QToolTip::hideText();
        }
    }
}

} // namespace TypedInputFieldsTestFile
