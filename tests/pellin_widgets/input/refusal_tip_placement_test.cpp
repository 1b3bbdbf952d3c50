// Where a refusal's reason stands: a form of fields one under the other
// with its button (the one a refused text disables) under them, shown in
// the middle of the screen and at its corners; a text refused in each field,
// typed as a user types it. The reason is wholly on the screen and covers
// neither the button nor another field: it once stood just below its field,
// over the next field or the button, and ran off the screen at its edge.

#include "pellin_widgets/input/input_rules_installer.h"
#include "pellin_widgets/input/refused_text.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimeEdit>
#include <QToolTip>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace RefusalTipPlacementTestFile {

QWidget* shownTip()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel") && top->isVisible())
            return top;
    return nullptr;
}

QRect onScreen(const QWidget& widget)
{
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

class RefusalTipPlacement : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_before = QLocale();
        QLocale::setDefault(QLocale(QStringLiteral("en-GB")));
        qApp->installEventFilter(&m_rules);
    }
    void TearDown() override
    {
        qApp->removeEventFilter(&m_rules);
        QToolTip::hideText();
        QLocale::setDefault(m_before);
    }

    InputRulesInstaller m_rules;
    QLocale m_before;
};

TEST_F(RefusalTipPlacement, TheReasonCoversNoOtherControlAndStaysOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    enum Corner { Middle, TopLeft, BottomRight, BottomLeft, TopRight };
    for (const Corner corner : {Middle, TopLeft, BottomRight, BottomLeft, TopRight}) {
        for (int refused = 0; refused < 3; ++refused) {
            SCOPED_TRACE("corner " + std::to_string(int(corner)) + ", field " + std::to_string(refused));
            QWidget form;
            auto* grid = new QGridLayout(&form);
            grid->setSpacing(2);
            QDateEdit* start = new QDateEdit(QDate(2027, 3, 4));
            QDateEdit* end = new QDateEdit(QDate(2027, 3, 5));
            QTimeEdit* time = new QTimeEdit(QTime(19, 30));
            auto* add = new QPushButton(QStringLiteral("Add Event"));
            grid->addWidget(start, 0, 0);
            grid->addWidget(end, 1, 0);
            grid->addWidget(time, 2, 0);
            grid->addWidget(add, 3, 0, Qt::AlignLeft);
            form.resize(260, 140);
            form.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
            const QSize size = form.frameGeometry().size();
            const QPoint at = corner == Middle        ? screen.center() - QPoint(size.width() / 2, size.height() / 2)
                              : corner == TopLeft     ? screen.topLeft()
                              : corner == BottomRight ? screen.bottomRight() - QPoint(size.width(), size.height())
                              : corner == BottomLeft  ? QPoint(screen.left(), screen.bottom() - size.height())
                                                      : QPoint(screen.right() - size.width(), screen.top());
            form.move(at);
            form.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
            QDateTimeEdit* field = refused == 0 ? static_cast<QDateTimeEdit*>(start)
                                   : refused == 1 ? static_cast<QDateTimeEdit*>(end)
                                                  : static_cast<QDateTimeEdit*>(time);
            field->setFocus(Qt::TabFocusReason);
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, QStringLiteral("x"));
            QCoreApplication::processEvents();
            ASSERT_FALSE(RefusedText::reasonOf(*field).isEmpty());
            QWidget* tip = shownTip();
            ASSERT_NE(tip, nullptr) << "no reason shown";
            EXPECT_TRUE(screen.contains(tip->geometry())) << "off the screen";
            EXPECT_FALSE(tip->geometry().intersects(onScreen(*add))) << "over the button";
            EXPECT_FALSE(tip->geometry().intersects(onScreen(*field))) << "over its own field's text";
            for (QWidget* other : {static_cast<QWidget*>(start), static_cast<QWidget*>(end), static_cast<QWidget*>(time)})
                if (other != field)
                    EXPECT_FALSE(tip->geometry().intersects(onScreen(*other))) << "over another field";
            QToolTip::hideText();
        }
    }
}

// A field alone at the screen's foot, as the scene editor's level box stands
// at 1024 x 768: below it is off the screen, and the tool tip's own place,
// turned up from there, lies over the field. The reason never covers the
// refused text itself, which the user reads to mend it.
TEST_F(RefusalTipPlacement, AtTheScreensFootTheReasonNeverCoversItsOwnField)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const bool atRight : {false, true}) {
        SCOPED_TRACE(atRight ? "at the right" : "at the left");
        QWidget form(nullptr, Qt::FramelessWindowHint);
        auto* layout = new QGridLayout(&form);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* refused = new QTimeEdit(QTime(19, 30));
        layout->addWidget(refused, 0, 0);
        form.resize(120, refused->sizeHint().height());
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        const QSize size = form.frameGeometry().size();
        form.move(atRight ? screen.bottomRight() - QPoint(size.width() - 1, size.height() - 1)
                          : QPoint(screen.left(), screen.bottom() - size.height() + 1));
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        refused->setFocus(Qt::TabFocusReason);
        QTest::keyClick(refused, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(refused, QStringLiteral("x"));
        QCoreApplication::processEvents();
        ASSERT_FALSE(RefusedText::reasonOf(*refused).isEmpty());
        QWidget* tip = shownTip();
        ASSERT_NE(tip, nullptr) << "no reason shown";
        EXPECT_TRUE(screen.contains(tip->geometry())) << "off the screen";
        EXPECT_FALSE(tip->geometry().intersects(onScreen(*refused))) << "over its own field's text";
        QToolTip::hideText();
    }
}

} // namespace RefusalTipPlacementTestFile
