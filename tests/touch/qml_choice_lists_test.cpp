/*
 * Checks the choice lists that an event editor offers to themes: the text and number of their
 * rows, the type behind the number, and their use under a selection proxy and from QML. A helper
 * flattens a list model into text and number pairs, so a whole list is compared in one
 * expectation. The expected texts are English, so the fixture sets the default locale before a
 * test and puts the C locale back afterwards. The number under role 256 identifies a choice; the
 * row position does not.
 */
#include "qml_test_engine.h"
#include "touch/v1/qml_edit_event_models_and_constants.h"
#include "touch/v1/qml_enums.h"
#include "touch/v1/qml_id_set.h"
#include "touch/v1/qml_multi_selection_model.h"

#include <QAbstractListModel>
#include <QLocale>
#include <QQmlContext>

#include <gtest/gtest.h>

namespace QmlChoiceListsTestFile {

using Touch::V1::QmlEditEventModelsAndConstants;

struct Row
{
    QString display;
    int value;
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& row)
{
    return out << row.display.toStdString() << "=" << row.value;
}

// A null object, or one that is not a list model, gives an empty vector. A list of the wrong kind
// then fails its comparison with expected rows instead of crashing the test.
std::vector<Row> rows(QObject* object)
{
    auto* model = qobject_cast<QAbstractListModel*>(object);
    std::vector<Row> result;
    if (!model)
        return result;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        // Role 256 is Qt::UserRole, the first role free for a model's own use. The enumeration
        // held there is reduced to its number, so lists of different enumerations share one row
        // type.
        result.push_back({index.data(Qt::DisplayRole).toString(), index.data(256).toInt()});
    }
    return result;
}

class ChoiceListsTest : public ::testing::Test
{
protected:
    // The default locale belongs to the whole process, which is why TearDown has to undo this. The
    // lists member already exists when SetUp runs, so the names must follow a locale set after
    // construction.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    QmlEditEventModelsAndConstants lists;
};

TEST_F(ChoiceListsTest, EveryListHoldsItsOfferedValuesWithTheirNames)
{
    // Numbers are spelled out because they need not equal the row: event end types and week days
    // start at 1, so Wednesday is row 2 but value 3.
    const std::vector<std::pair<QObject*, std::vector<Row>>> cases = {
        {lists.recurrenceTypeModel(),
         {{"Once", 0}, {"Daily", 1}, {"Weekly", 2}, {"Monthly (by day)", 3}, {"Monthly (by date)", 4}, {"Yearly", 5}}},
        {lists.recurrenceEndTypeModel(), {{"Date", 0}, {"Number of times", 1}, {"Recur forever", 2}}},
        {lists.timeTypeModel(), {{"Time", 0}, {"Astronomical", 1}}},
        {lists.astroTypeModel(),
         {{"Nautical dawn", 0},
          {"Civil dawn", 1},
          {"Sunrise", 2},
          {"Sunset", 3},
          {"Civil dusk", 4},
          {"Nautical dusk", 5}}},
        {lists.eventEndTypeModel(), {{"Duration", 1}, {"Date and Time", 2}, {"Astronomical Event", 3}}},
        {lists.weeklyDaysTypeModel(),
         {{"Monday", 1},
          {"Tuesday", 2},
          {"Wednesday", 3},
          {"Thursday", 4},
          {"Friday", 5},
          {"Saturday", 6},
          {"Sunday", 7}}},
        {lists.monthlyWeeksTypeModel(), {{"First", 1}, {"Second", 2}, {"Third", 3}, {"Fourth", 4}, {"Last", 5}}},
    };
    for (const auto& [list, expected] : cases)
        EXPECT_EQ(rows(list), expected);
    EXPECT_EQ(lists.maxAstroOffset(), 240);
}

TEST_F(ChoiceListsTest, ValuesAreTheThemesEnumerationsAndOtherRolesAreUndefined)
{
    auto* recurrences = qobject_cast<QAbstractListModel*>(lists.recurrenceTypeModel());
    ASSERT_NE(recurrences, nullptr);
    // toInt() would hide the type, so the variant itself is examined: it must carry the theme
    // enumeration and not a bare int.
    const QVariant value = recurrences->index(0, 0).data(256);
    EXPECT_EQ(value.metaType(), QMetaType::fromType<Touch::V1::RecurrenceType>());
    EXPECT_EQ(value.value<Touch::V1::RecurrenceType>(), Touch::V1::RecurrenceType::None);
    EXPECT_FALSE(recurrences->index(0, 0).data(Qt::DecorationRole).isValid());
    EXPECT_FALSE(recurrences->index(0, 0).data(257).isValid());
    // Six recurrence types fill rows 0 to 5, so row 6 is the first past the end. Both ways of
    // asking for it must give an invalid result.
    EXPECT_FALSE(recurrences->data(recurrences->index(0, 0).sibling(6, 0), Qt::DisplayRole).isValid());
    EXPECT_FALSE(recurrences->index(6, 0).isValid());
    EXPECT_EQ(recurrences->roleNames().value(256), "value");
    EXPECT_EQ(recurrences->roleNames().value(Qt::DisplayRole), "display");
}

// The week-day list under a selection proxy, as a weekly recurrence editor
// uses it: Wednesday is value 3.
TEST_F(ChoiceListsTest, TheDayListUnderASelectionMarksTheSelectedDays)
{
    Touch::V1::QmlMultiSelectionModel selection;
    selection.setSourceModel(qobject_cast<QAbstractItemModel*>(lists.weeklyDaysTypeModel()));
    EXPECT_FALSE(selection.index(2, 0).data(356).toBool());
    // Bits are numbered by value, not by row. Days run from 1 to 7, so eight bits are needed and
    // bit 0 names no day; bit 3 marks Wednesday in row 2.
    Pellin::Bitvector days(8);
    days.set(3);
    selection.setSelectionStatus(Touch::V1::idSetToVariant(days));
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(selection.index(row, 0).data(356).toBool(), row == 2) << row;
}

TEST_F(ChoiceListsTest, AThemeReadsTextsAndNumbers)
{
    TestSupport::QmlTestEngine qml;
    qml.rootContext()->setContextProperty(QStringLiteral("choices"), &lists);
    const auto object = qml.loadText(R"(
        import QtQuick
        Item {
            property int offset: choices.maxAstroOffset
            property var texts: []
            property var values: []
            Repeater {
                model: choices.eventEndTypeModel
                delegate: Item {
                    Component.onCompleted: { texts.push(display); values.push(value) }
                }
            }
        })");
    ASSERT_TRUE(object);
    EXPECT_EQ(object->property("offset").toInt(), 240);
    EXPECT_EQ(object->property("texts").toStringList(),
              QStringList({"Duration", "Date and Time", "Astronomical Event"}));
    const QVariantList values = object->property("values").toList();
    // Stops the test here on a wrong size, since at(2) below needs three entries.
    ASSERT_EQ(values.size(), 3);
    EXPECT_EQ(values.at(0).toInt(), 1);
    EXPECT_EQ(values.at(2).toInt(), 3);
    // The lists stay the program's: a collection in QML leaves them alone.
    qml.collectGarbage();
    EXPECT_EQ(rows(lists.eventEndTypeModel()).size(), 3u);
}

} // namespace QmlChoiceListsTestFile
