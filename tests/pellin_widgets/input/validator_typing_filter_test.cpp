// A line edit with a validator keeps a number cut short by a refused digit
// only while it is edited: as the editing ends the text the typing began from
// comes back, the field says so, and an owner that follows the user's edits
// hears of it. A stray letter refused, or a digit deleted after the refusal,
// leaves what the user typed.

#include "pellin_widgets/input/validator_typing_filter.h"

#include "pellin_widgets/input/up_to_most_universe_validator.h"

#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValidator>
#include <QWidget>

#include <gtest/gtest.h>

namespace ValidatorTypingFilterTestFile {

TEST(ValidatorTypingFilter, ANumberCutShortByARefusedDigitGoesBackAsTheEditingEnds)
{
    struct Row
    {
        const char* start;
        const char* keys;
        const char* shown;
        bool saysCutShort;
    };
    const Row rows[] = {
        {"120", "32768", "120", true},
        {"", "40000", "", true},
        {"120", "3x", "3", false},
        {"120", "32768\b", "327", false},
        {"120", "32767", "32767", false},
        // The 5 typed on after the refused 8 would make 32765, a number
        // nobody typed: it is refused too.
        {"120", "327685", "120", true},
        {"120", "3x2", "32", false},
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
        EXPECT_EQ(followed.toStdString(), row.shown) << "the owner hears of the text put back";
        const bool saysCutShort = QToolTip::isVisible() && QToolTip::text().contains(QStringLiteral("cut short"));
        EXPECT_EQ(saysCutShort, row.saysCutShort) << QToolTip::text().toStdString();
        QToolTip::hideText();
    }
}

} // namespace ValidatorTypingFilterTestFile
