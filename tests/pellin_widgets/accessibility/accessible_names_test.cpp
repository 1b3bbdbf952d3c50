// A reader of the screen hears each control by its label or its action, as
// the program's installer names it when the control is first shown: the
// label is bound to its field both ways, a textless button takes its tool
// tip's words, and a rich tool tip reaches the description as plain text.

#include "pellin_widgets/accessibility/accessible_names.h"
#include "pellin_widgets/accessibility/accessible_names_installer.h"
#include "pellin_widgets/accessibility/segmented_control_accessible.h"
#include "pellin_widgets/input/segmented_control.h"

#include "support/wait_until.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace AccessibleNamesTestFile {

QString heard(QWidget* widget, QAccessible::Text text = QAccessible::Name)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(text) : QString();
}

class AccessibleNamesOnAPage : public ::testing::Test
{
protected:
    void SetUp() override { qApp->installEventFilter(&m_installer); }
    void TearDown() override { qApp->removeEventFilter(&m_installer); }

    void show()
    {
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    }

    QWidget page;

private:
    AccessibleNamesInstaller m_installer;
};

TEST_F(AccessibleNamesOnAPage, EachFieldIsNamedByTheLabelItsLayoutPlacesBesideIt)
{
    auto* column = new QVBoxLayout(&page);
    auto* form = new QFormLayout;
    auto* name = new QLineEdit;
    form->addRow(new QLabel(QStringLiteral("Name")), name);
    column->addLayout(form);
    auto* grid = new QGridLayout;
    auto* x = new QDoubleSpinBox;
    grid->addWidget(new QLabel(QStringLiteral("X")), 0, 0);
    grid->addWidget(x, 0, 1);
    column->addLayout(grid);
    auto* row = new QHBoxLayout;
    auto* width = new QSpinBox;
    row->addWidget(new QLabel(QStringLiteral("&Width")));
    row->addWidget(width);
    column->addLayout(row);
    auto* zoneLabel = new QLabel(QStringLiteral("Time zone"));
    auto* zone = new QComboBox;
    zone->addItem(QStringLiteral("UTC+01:00"));
    column->addWidget(zoneLabel);
    column->addWidget(zone);
    // A paragraph above a field explains it; it is not its name.
    auto* note = new QLabel(QStringLiteral("The address the controller is reached at when no discovery finds it."));
    note->setWordWrap(true);
    auto* address = new QLineEdit;
    column->addWidget(note);
    column->addWidget(address);
    // A sign between two boxes names neither.
    auto* pair = new QHBoxLayout;
    auto* across = new QSpinBox;
    auto* down = new QSpinBox;
    pair->addWidget(across);
    pair->addWidget(new QLabel(QStringLiteral("\u00d7")));
    pair->addWidget(down);
    column->addLayout(pair);
    // A field given a name of its own keeps it.
    auto* ownLabel = new QLabel(QStringLiteral("Port"));
    auto* port = new QSpinBox;
    port->setAccessibleName(QStringLiteral("Session port"));
    column->addWidget(ownLabel);
    column->addWidget(port);
    show();

    const struct
    {
        QWidget* field;
        QString name;
    } expected[] = {
        {name, QStringLiteral("Name")},    {x, QStringLiteral("X")},
        {width, QStringLiteral("Width")},  {address, QString()},
        {port, QStringLiteral("Session port")}, {down, QString()},
    };
    for (const auto& [field, text] : expected) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(heard(field), text);
    }
    // Bound both ways: the label names its field as the field's label (a
    // choice is heard by its value and its label, as the desktop's readers
    // take it from the relation).
    EXPECT_EQ(zoneLabel->buddy(), zone);
    QAccessibleInterface* choice = QAccessible::queryAccessibleInterface(zone);
    ASSERT_NE(choice, nullptr);
    bool labelled = false;
    for (const auto& [other, relation] : choice->relations(QAccessible::Label))
        labelled = labelled || other->object() == zoneLabel;
    EXPECT_TRUE(labelled);
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(zoneLabel);
    ASSERT_NE(label, nullptr);
    bool labels = false;
    for (const auto& [other, relation] : label->relations(QAccessible::Labelled))
        labels = labels || other->object() == zone;
    EXPECT_TRUE(labels);
    EXPECT_EQ(note->buddy(), nullptr);
    EXPECT_EQ(ownLabel->buddy(), nullptr);
}

TEST_F(AccessibleNamesOnAPage, AButtonWithoutTextIsNamedByItsToolTipAndRichTipsArePlainDescriptions)
{
    auto* column = new QVBoxLayout(&page);
    auto* previous = new QPushButton;
    previous->setToolTip(QStringLiteral("<table cellpadding = \"4\"><tr><td><b>Previous month</b> (Ctrl+Left)"
                                        "</td></tr></table>"));
    auto* start = new QPushButton;
    start->setToolTip(QStringLiteral("Go to start of event"));
    auto* save = new QPushButton(QStringLiteral("&Save"));
    save->setToolTip(QStringLiteral("<b>Save</b> the project"));
    column->addWidget(previous);
    column->addWidget(start);
    column->addWidget(save);
    show();

    EXPECT_EQ(heard(previous), QStringLiteral("Previous month"));
    EXPECT_EQ(heard(previous, QAccessible::Description), QStringLiteral("Previous month (Ctrl+Left)"));
    EXPECT_EQ(heard(start), QStringLiteral("Go to start of event"));
    EXPECT_EQ(heard(save), QStringLiteral("Save"));
    EXPECT_EQ(heard(save, QAccessible::Description), QStringLiteral("Save the project"));
    // A tool tip that changes takes the name and the description with it.
    previous->setToolTip(QStringLiteral("<b>Next month</b>"));
    EXPECT_EQ(heard(previous), QStringLiteral("Next month"));
    EXPECT_EQ(heard(previous, QAccessible::Description), QStringLiteral("Next month"));
}

// The description made of a rich tip as the button was polished stands as
// it shows again; a tip changed while it was hidden, or a description put
// in its place meanwhile, is described again from the tip as it shows.
TEST_F(AccessibleNamesOnAPage, ARichTipsDescriptionFollowsTheTipAcrossHidingAndShowing)
{
    auto* column = new QVBoxLayout(&page);
    auto* zoom = new QPushButton;
    zoom->setToolTip(QStringLiteral("<b>Zoom</b> to the plan"));
    column->addWidget(zoom);
    show();
    EXPECT_EQ(heard(zoom, QAccessible::Description), QStringLiteral("Zoom to the plan"));

    const auto hiddenThenShown = [&](const std::function<void()>& meanwhile) {
        zoom->hide();
        meanwhile();
        zoom->show();
        return heard(zoom, QAccessible::Description);
    };
    EXPECT_EQ(hiddenThenShown([] {}), QStringLiteral("Zoom to the plan"));
    EXPECT_EQ(hiddenThenShown([&] { zoom->setToolTip(QStringLiteral("<b>Fit</b> the whole plan")); }),
              QStringLiteral("Fit the whole plan"));
    EXPECT_EQ(hiddenThenShown([&] { zoom->setAccessibleDescription(QStringLiteral("stale")); }),
              QStringLiteral("Fit the whole plan"));
    // A plain tip is the description Qt gives of itself.
    EXPECT_EQ(hiddenThenShown([&] { zoom->setToolTip(QStringLiteral("Fit")); }), QStringLiteral("Fit"));
    EXPECT_EQ(zoom->accessibleDescription(), QString());
    EXPECT_EQ(hiddenThenShown([&] { zoom->setToolTip(QStringLiteral("<b>Zoom</b> to the plan")); }),
              QStringLiteral("Zoom to the plan"));
}

// A tool bar too narrow for its tools shows the button that lists the rest:
// a reader hears what it is for, not a bare "button".
TEST_F(AccessibleNamesOnAPage, TheButtonOfAToolBarsOverflowIsNamed)
{
    auto* column = new QVBoxLayout(&page);
    auto* tools = new QToolBar;
    for (int i = 0; i < 12; ++i)
        tools->addAction(QStringLiteral("Tool %1").arg(i));
    column->addWidget(tools);
    page.setFixedWidth(120);
    show();

    QToolButton* overflow = nullptr;
    for (auto* button : tools->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (button->isVisibleTo(&page) && !button->defaultAction())
            overflow = button;
    ASSERT_NE(overflow, nullptr) << "the tool bar does not overflow";
    EXPECT_EQ(heard(overflow), QStringLiteral("More tools"));
    EXPECT_EQ(overflow->accessibleName(), QStringLiteral("More tools"));
}

TEST_F(AccessibleNamesOnAPage, ASegmentedControlIsAGroupOfRadioButtonsThatSaysWhichIsChecked)
{
    QAccessible::installFactory(&SegmentedControlAccessible::create);
    auto* column = new QVBoxLayout(&page);
    auto* caption = new QLabel(QStringLiteral("View"));
    auto* view = new SegmentedControl;
    view->addSegment(QStringLiteral("&Day"));
    view->addSegment(QStringLiteral("Week"));
    const int month = view->addIconSegment(QIcon());
    view->setSegmentToolTip(month, QStringLiteral("<b>Month</b> (Ctrl+3)"));
    view->setCurrentIndex(0);
    column->addWidget(caption);
    column->addWidget(view);
    show();

    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    EXPECT_EQ(group->text(QAccessible::Name), QStringLiteral("View"));
    ASSERT_EQ(group->childCount(), 3);
    const QString names[] = {QStringLiteral("Day"), QStringLiteral("Week"), QStringLiteral("Month")};
    for (int i = 0; i < 3; ++i) {
        QAccessibleInterface* segment = group->child(i);
        ASSERT_NE(segment, nullptr);
        EXPECT_EQ(segment->role(), QAccessible::RadioButton);
        EXPECT_EQ(segment->text(QAccessible::Name), names[i]);
        EXPECT_EQ(segment->state().checked, i == 0) << i;
        EXPECT_EQ(group->indexOfChild(segment), i);
    }

    // Pressed by the reader as a click presses it; the checked state moves
    // with it and the focus stands on it. (The events telling the readers
    // of the move need the desktop's accessibility bridge, which the
    // offscreen platform has none of.)
    view->setFocus(Qt::TabFocusReason);
    auto* press = group->child(1)->actionInterface();
    ASSERT_NE(press, nullptr);
    press->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return view->currentIndex() == 1; }, 5000));
    EXPECT_TRUE(group->child(1)->state().checked);
    EXPECT_FALSE(group->child(0)->state().checked);
    EXPECT_EQ(group->focusChild(), group->child(1));
    // A segment taken away leaves no reader on it.
    QAccessibleInterface* last = group->child(2);
    view->removeSegment(2);
    EXPECT_FALSE(last->isValid());
    EXPECT_EQ(group->childCount(), 2);
}

// The plain words of rich text are what its document's text says, for the
// markup the program's tips are written in and for any other.
TEST(AccessibleNames, ThePlainWordsOfRichTextAreThoseOfItsDocument)
{
    const char* const texts[] = {
        "<table cellpadding = \"4\"><tr><td><b>Main menu (F10)</b></td></tr><tr><td>File management and project "
        "preferences</td></tr></table>",
        "<b>Save</b> the project",
        "<B>Bold</B>er<br>next line<br/>and <i>one</i> more",
        "<p>One</p><p>Two &amp; three &lt;four&gt; &quot;five&quot; &apos;six&apos;&nbsp;seven</p>",
        "<table><tr><td>a</td><td></td><td>b</td></tr></table>",
        "<div>  spaced \n  out\t words </div>",
        "<span style=\"color: red\">Red</span><font color=\"#ff0000\">dish</font>",
        "<th>Heading</th><td>Cell</td>",
        "<table title=\"a>b\"><tr><td>quoted</td></tr></table>",
        "<a href=\"https://example.com\">link</a> text",
        "<img src=\":/x.png\"> picture",
        "<!-- note --><b>after a comment</b>",
        "<style>b { color: red }</style><b>styled</b>",
        "Fish &#38; chips &euro; <b>and</b> &unknown; &",
        "<qt>Rich &gt; text</qt>",
        "a < b and c > d <b>bold</b>",
        "<html><head><title>Title</title></head><body><p>Body</p></body></html>",
        "<ul><li>one</li><li>two</li></ul>",
        "<b>caf\u00e9</b> \u0661\u0662 <i>\u4e2d\u6587</i>",
    };
    for (const char* text : texts) {
        const QString rich = QString::fromUtf8(text);
        EXPECT_EQ(AccessibleNames::plainTextOf(rich), QTextDocumentFragment::fromHtml(rich).toPlainText().simplified())
            << text;
    }
}

TEST(AccessibleNames, AToolTipsShortcutAndMarkupAreLeftOutOfTheName)
{
    const struct
    {
        const char* tip;
        const char* plain;
    } cases[] = {
        {"Zoom in (Ctrl++)", "Zoom in"},
        {"<b>Zoom in (Ctrl++)</b>", "Zoom in"},
        {"<table><tr><td><b>Fit</b></td><td>F</td></tr></table>", "Fit F"},
        {"(i)", "(i)"},
        {"", ""},
    };
    for (const auto& [tip, plain] : cases)
        EXPECT_EQ(AccessibleNames::plainToolTip(QString::fromUtf8(tip)), QString::fromUtf8(plain)) << tip;
}

// A combo box of pictures is described by the name of the row it shows,
// again as the choice moves by keys; a box showing a text, or described by
// its maker, keeps its own description.
TEST_F(AccessibleNamesOnAPage, AComboBoxOfPicturesIsDescribedByTheRowItShows)
{
    const struct
    {
        const char* shown;
        const char* given;
        const char* first;
        const char* second;
    } cases[] = {
        {"", "", "Red", "Teal"},
        {"Left", "", "", ""},
        {"", "Line style", "Line style", "Line style"},
    };
    auto* column = new QVBoxLayout(&page);
    std::vector<QComboBox*> boxes;
    for (const auto& row : cases) {
        auto* rows = new QStandardItemModel(&page);
        for (const char* name : {"Red", "Teal"}) {
            QPixmap swatch(16, 16);
            swatch.fill(QColor(QString::fromLatin1(name).toLower()));
            auto* item = new QStandardItem(QIcon(swatch), QString::fromUtf8(row.shown));
            item->setData(QString::fromLatin1(name), Qt::AccessibleTextRole);
            rows->appendRow(item);
        }
        auto* box = new QComboBox;
        box->setAccessibleDescription(QString::fromUtf8(row.given));
        box->setModel(rows);
        column->addWidget(box);
        boxes.push_back(box);
    }
    show();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        QComboBox* box = boxes[i];
        EXPECT_EQ(heard(box, QAccessible::Description), QString::fromUtf8(cases[i].first)) << i;
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);
        ASSERT_EQ(box->currentIndex(), 1) << i;
        EXPECT_EQ(heard(box, QAccessible::Description), QString::fromUtf8(cases[i].second)) << i;
    }
}

} // namespace AccessibleNamesTestFile
