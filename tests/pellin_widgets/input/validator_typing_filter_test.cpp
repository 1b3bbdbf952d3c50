// A line edit with a validator keeps what the user typed: a refused digit
// or letter stays in the field with the rest of the typing, marked, with its
// reason, and an owner that follows the user's edits gets back the text the
// typing began from, never a text taken on the way ("3276" of "32768"). The
// keys typed after it go on the refused text; once the text is one the field
// takes (a digit deleted), it is taken as typed.

#include "pellin_widgets/input/validator_typing_filter.h"

#include "pellin_widgets/input/refused_text.h"
#include "pellin_widgets/input/up_to_most_universe_validator.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValidator>
#include <QWidget>

#include <gtest/gtest.h>

namespace ValidatorTypingFilterTestFile {

// The page shown in an active window, the field with the focus.
void showWithTheFocusIn(QWidget& page, QLineEdit& field)
{
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    field.setFocus(Qt::MouseFocusReason);
}

TEST(ValidatorTypingFilter, ARefusedKeyStaysWithTheTypingAndTheOwnerKeepsTheTextBefore)
{
    struct Row
    {
        const char* start;
        const char* keys;
        const char* shown;
        const char* followed;
        bool refused;
    };
    const Row rows[] = {
        {"120", "32768", "32768", "120", true},
        {"", "40000", "40000", "", true},
        {"120", "3x", "3x", "120", true},
        {"120", "32768\b", "3276", "3276", false},
        {"120", "32767", "32767", "32767", false},
        // The 5 typed on after the refused 8 never makes 32765, a number
        // nobody typed.
        {"120", "327685", "327685", "120", true},
        {"120", "3x\b2", "32", "32", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.start) + " <- " + row.keys);
        QWidget page;
        auto* layout = new QVBoxLayout(&page);
        auto* field = new QLineEdit(&page);
        auto* next = new QLineEdit(&page);
        layout->addWidget(field);
        layout->addWidget(next);
        field->setValidator(new InputTest::UpToMostUniverseValidator(field));
        field->setText(QString::fromLatin1(row.start));
        ValidatorTypingFilter::install(*field);
        QString followed = field->text();
        QObject::connect(field, &QLineEdit::textEdited, field, [&followed](const QString& text) { followed = text; });
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        page.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QString::fromLatin1(row.keys));
        QToolTip::hideText();
        QTest::mouseClick(next, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(field->text().toStdString(), row.shown);
        EXPECT_EQ(followed.toStdString(), row.followed);
        EXPECT_EQ(RefusedText::reasonOf(*field).isEmpty(), !row.refused);
        const bool saysWhy = QToolTip::isVisible() && QToolTip::text().contains(QStringLiteral("cannot be typed"));
        EXPECT_EQ(saysWhy, row.refused) << QToolTip::text().toStdString();
        QToolTip::hideText();
    }
}

// A pasted name that holds a character a one-line field would not show (a
// line break, a control character, a mark that turns the writing direction)
// is refused whole, and the field says which: nothing of it is kept, neither
// all of it unseen nor half of it.
TEST(ValidatorTypingFilter, APasteWithUnseenCharactersIsRefusedWholeWithTheReason)
{
    struct Row
    {
        const char16_t* pasted;
        const char* reason;
    };
    const Row rows[] = {
        {u"Stage\nleft", "The pasted text holds a line break, and this field takes one line"},
        {u"Stage\r\nleft", "The pasted text holds a line break"},
        {u"Stage\u2028left", "The pasted text holds a line break"},
        {u"Stage\tleft", "The pasted text holds a control character (U+0009)"},
        {u"Stage\u0007", "The pasted text holds a control character (U+0007)"},
        {u"Stage\u202Etfel", "The pasted text holds a mark that sets the writing direction (U+202E)"},
        {u"\u200FStage", "The pasted text holds a mark that sets the writing direction (U+200F)"},
        {u"Stage \u2067left\u2069", "The pasted text holds a mark that sets the writing direction (U+2067)"},
    };
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* field = new QLineEdit(&page);
    layout->addWidget(field);
    field->setText(QStringLiteral("Box"));
    ValidatorTypingFilter::install(*field);
    showWithTheFocusIn(page, *field);
    if (HasFatalFailure())
        return;
    for (const Row& row : rows) {
        const QString pasted = QString::fromUtf16(row.pasted);
        SCOPED_TRACE(pasted.toStdString());
        QToolTip::hideText();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field->text(), QStringLiteral("Box"));
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_TRUE(QToolTip::text().startsWith(QString::fromLatin1(row.reason))) << QToolTip::text().toStdString();
    }
    // Right-to-left text itself is taken as it is.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(QString::fromUtf16(u"\u05D1\u05DE\u05D4"));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QString::fromUtf16(u"\u05D1\u05DE\u05D4"));
    QToolTip::hideText();
}

namespace {

// The Paste of the field's own menu, opened by a right click as a user opens
// it, and clicked.
void pasteFromTheMenu(QLineEdit& field)
{
    QWindow* window = field.window()->windowHandle();
    const QPoint at = field.mapTo(field.window(), field.rect().center());
    QTest::mouseClick(window, Qt::RightButton, {}, at);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no menu opened";
    QAction* paste = nullptr;
    for (QAction* action : menu->actions())
        if (action->text().startsWith(QStringLiteral("&Paste")))
            paste = action;
    ASSERT_NE(paste, nullptr);
    ASSERT_TRUE(paste->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
    QCoreApplication::processEvents();
    // On a window system the window takes its focus back from the menu a
    // moment later, which hides every tip: a reason is shown again then.
    QTest::qWaitFor([] { return QToolTip::isVisible(); }, 1000);
}

// A text dropped on the field, as a drag from another program ends there.
bool dropOn(QLineEdit& field, const QString& text)
{
    QMimeData dragged;
    dragged.setText(text);
    const QPointF at = field.rect().center();
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &dragged, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&field, &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &dragged, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&field, &move);
    QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&field, &drop);
    return drop.isAccepted();
}

} // namespace

// A paste from the field's menu, or a drop, meets the check Ctrl+V meets: a
// text with a line break or a mark of the writing direction, or longer than
// the field takes, is refused whole with the reason; one the field takes is
// taken whole.
TEST(ValidatorTypingFilter, EveryWayOfPastingIsCheckedAsCtrlVIs)
{
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* field = new QLineEdit(&page);
    layout->addWidget(field);
    field->setMaxLength(32);
    field->setText(QStringLiteral("Box"));
    ValidatorTypingFilter::install(*field);
    showWithTheFocusIn(page, *field);
    if (HasFatalFailure())
        return;
    const QString longText(10000, QLatin1Char('x'));
    struct Row
    {
        QString pasted;
        const char* reason;
    };
    const Row rows[] = {
        {QStringLiteral("Stage\nleft"), "The pasted text holds a line break, and this field takes one line"},
        {QString::fromUtf16(u"\u202EStage"), "The pasted text holds a mark that sets the writing direction (U+202E)"},
        {QStringLiteral("Stage\u0007"), "The pasted text holds a control character (U+0007)"},
        {longText, "The pasted text has 10000 characters: this field takes at most"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pasted.left(20).toStdString());
        QToolTip::hideText();
        field->selectAll();
        QGuiApplication::clipboard()->setText(row.pasted);
        pasteFromTheMenu(*field);
        EXPECT_EQ(field->text(), QStringLiteral("Box")) << "from the menu";
        EXPECT_TRUE(QToolTip::isVisible()) << "the reason stays as the menu closes";
        EXPECT_TRUE(QToolTip::text().startsWith(QString::fromLatin1(row.reason))) << QToolTip::text().toStdString();
        QToolTip::hideText();
        EXPECT_FALSE(dropOn(*field, row.pasted));
        EXPECT_EQ(field->text(), QStringLiteral("Box")) << "dropped";
        EXPECT_TRUE(QToolTip::text().startsWith(QString::fromLatin1(row.reason))) << QToolTip::text().toStdString();
    }
    // The middle button pastes the selection, where the system keeps one.
    if (QClipboard* clipboard = QGuiApplication::clipboard(); clipboard->supportsSelection()) {
        QToolTip::hideText();
        clipboard->setText(QStringLiteral("Stage\nleft"), QClipboard::Selection);
        QTest::mouseClick(field, Qt::MiddleButton, {}, field->rect().center());
        EXPECT_EQ(field->text(), QStringLiteral("Box")) << "with the middle button";
        EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("The pasted text holds a line break")));
    }
    QToolTip::hideText();
    field->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("Stage left"));
    pasteFromTheMenu(*field);
    EXPECT_EQ(field->text(), QStringLiteral("Stage left"));
}

} // namespace ValidatorTypingFilterTestFile
