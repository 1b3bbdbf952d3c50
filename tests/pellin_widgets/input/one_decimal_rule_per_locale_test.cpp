// One rule for the decimal sign in every number field of a locale: a time
// field (a fade time), a decimal box and a whole-number box with its unit
// (a kelvin) under the locales their users write in, each set by the test
// and put back after. The decimal sign the locale does not write ("." under
// de_DE, "," under en_GB) is refused in every one of them, in words naming
// it; the locale's own is taken in the time field and the decimal box. Typed
// keys into the real widgets, with the application's input rules in force,
// as in the program.

#include "pellin_widgets/input/natural_time_edit_widget.h"
#include "pellin_widgets/input/refused_text.h"
#include "pellin_widgets/input/unit_spin_box.h"

#include "support/keys_typed.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace OneDecimalRulePerLocaleTestFile {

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

// The fields on one page, made under the locale, with a line edit to click
// into afterwards.
struct Page
{
    std::unique_ptr<QWidget> page = std::make_unique<QWidget>();
    NaturalTimeEditWidget* fade = new NaturalTimeEditWidget(2000, 2);
    QDoubleSpinBox* decimal = new QDoubleSpinBox;
    UnitSpinBox* kelvin = new UnitSpinBox;
    QLineEdit* next = new QLineEdit;

    Page()
    {
        auto* layout = new QVBoxLayout(page.get());
        decimal->setRange(0, 100);
        decimal->setDecimals(1);
        decimal->setValue(2);
        kelvin->setRange(2700, 6500);
        kelvin->setUnit(QStringLiteral("K"));
        kelvin->setValue(4000);
        for (QWidget* field : {static_cast<QWidget*>(fade), static_cast<QWidget*>(decimal),
                               static_cast<QWidget*>(kelvin), static_cast<QWidget*>(next)})
            layout->addWidget(field);
    }
};

// Selects the field's text and types; the reason the field gives, at the
// field or held with the text.
QString typeInto(QWidget& field, const QString& keys)
{
    field.setFocus(Qt::MouseFocusReason);
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    QToolTip::hideText();
    TestSupport::typeKeys(field, keys);
    const QString held = RefusedText::reasonOf(field);
    if (!held.isEmpty())
        return held;
    if (QLineEdit* line = field.findChild<QLineEdit*>(); line && !RefusedText::reasonOf(*line).isEmpty())
        return RefusedText::reasonOf(*line);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST(OneDecimalRulePerLocale, TheOtherDecimalSignIsRefusedInEveryFieldAndTheLocalesIsTaken)
{
    for (const char* name : {"en_GB", "en_US", "de_DE", "fr_FR", "fa_IR"}) {
        SCOPED_TRACE(name);
        const ScopedLocale locale(name);
        const QLocale here;
        const QString own = here.decimalPoint();
        const QString other = own == QStringLiteral(",") ? QStringLiteral(".") : QStringLiteral(",");
        const QString one = here.toString(1);
        const QString five = here.toString(5);
        Page page;
        page.page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.page.get()));
        page.page->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page.page.get()));
        for (QWidget* field :
             {static_cast<QWidget*>(page.fade), static_cast<QWidget*>(page.decimal), static_cast<QWidget*>(page.kelvin)}) {
            SCOPED_TRACE(field->metaObject()->className());
            // A first digit every field can go on from (a kelvin from 2700).
            const QString reason = typeInto(*field, here.toString(4) + other);
            EXPECT_TRUE(reason.contains(QStringLiteral("\u201c%1\u201d").arg(other))) << reason.toStdString();
            QTest::keyClick(field, Qt::Key_Escape);
            QTest::mouseClick(page.next, Qt::LeftButton);
            QCoreApplication::processEvents();
        }
        // The locale's own, taken.
        EXPECT_EQ(typeInto(*page.fade, one + own + five + QStringLiteral("s")), QString());
        QTest::mouseClick(page.next, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(page.fade->time(), 1500);
        EXPECT_EQ(typeInto(*page.decimal, one + own + five), QString());
        QTest::mouseClick(page.next, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_DOUBLE_EQ(page.decimal->value(), 1.5);
        QToolTip::hideText();
    }
}

} // namespace OneDecimalRulePerLocaleTestFile
