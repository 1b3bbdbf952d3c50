// Alt+letter on the labelled fields of the helpers the main menu opens, in
// the running application: each helper opened from its entry as the user
// opens it, its pages gone through with Next. On every page each caption of
// a field (its buddy, or the label standing right before a field in the
// page's layouts) has a letter, no two captions of a page share one, and
// Alt with the letter puts the focus in that field. A language change gives
// the captions their letters again in the new texts.

#include "application/helper_window_project.h"
#include "application/modal_helper_run.h"
#include "helpers/helper_launch_actions.h"
#include "helpers/helper_page.h"
#include "helpers/helper_widget.h"
#include "pellin_widgets/app/pellin_app.h"
#include "style/mnemonic_letters.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace FieldLettersInHelpersInProgramTestFile {

// A control the user types into or chooses from (a composite one too, but
// not a group of fields with their own captions).
bool isField(const QWidget* widget)
{
    if (const QWidget* proxy = widget->focusProxy(); proxy && proxy != widget)
        return !widget->findChild<QLabel*>() && isField(proxy);
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)
           || qobject_cast<const QComboBox*>(widget);
}

// The widget standing right before `widget` in a layout of `layout` (the
// item before it in a box, the cell to its left or above it in a grid).
QWidget* before(QLayout* layout, QWidget* widget)
{
    if (!layout)
        return nullptr;
    const int index = layout->indexOf(widget);
    if (index > 0) {
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(index, &row, &column, &rows, &columns);
            for (const auto& [r, c] : {std::pair{row, column - 1}, std::pair{row - 1, column}})
                if (QLayoutItem* item = r >= 0 && c >= 0 ? grid->itemAtPosition(r, c) : nullptr; item && item->widget())
                    return item->widget();
            return nullptr;
        }
        if (qobject_cast<QBoxLayout*>(layout))
            for (int i = index - 1; i >= 0; --i)
                if (QWidget* previous = layout->itemAt(i)->widget())
                    return previous;
        return nullptr;
    }
    for (int i = 0; i < layout->count(); ++i)
        if (QWidget* found = before(layout->itemAt(i)->layout(), widget))
            return found;
    return nullptr;
}

// The caption a field stands under or beside, if any.
QLabel* captionOf(QWidget& field)
{
    QWidget* parent = field.parentWidget();
    auto* label = qobject_cast<QLabel*>(parent ? before(parent->layout(), &field) : nullptr);
    if (!label || !label->isVisible())
        return nullptr;
    // A sign between two fields ("×") names neither.
    const QString text = label->text();
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); }) ? label : nullptr;
}

class FieldLettersInHelpersInProgram : public AppTest::ActiveHelperWindowProject
{
protected:
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // Checks the page shown; how many captions had a letter.
    static int checkPage(HelperWidget& helper, const std::string& where)
    {
        HelperPage* page = helper.getCurrentPage();
        if (!page)
            return 0;
        QSet<QChar> letters;
        std::vector<QLabel*> captions;
        for (QWidget* field : page->findChildren<QWidget*>()) {
            if (!field->isVisible() || !field->isEnabled() || !isField(field))
                continue;
            if (QLabel* caption = captionOf(*field)) {
                QWidget* focused = field;
                while (focused->focusProxy() && focused->focusProxy() != focused)
                    focused = focused->focusProxy();
                EXPECT_TRUE(caption->buddy() == field || caption->buddy() == focused)
                    << where << ": " << caption->text().toStdString();
                EXPECT_FALSE(mnemonicOf(caption->text()).isNull()) << where << ": " << caption->text().toStdString();
            }
        }
        for (QLabel* label : page->findChildren<QLabel*>())
            if (label->isVisible() && label->buddy() && label->buddy()->isVisible() && label->buddy()->isEnabled())
                captions.push_back(label);
        for (QLabel* caption : captions) {
            const QChar letter = mnemonicOf(caption->text());
            const std::string text = where + ": " + caption->text().toStdString();
            EXPECT_FALSE(letter.isNull()) << text;
            if (letter.isNull())
                continue;
            EXPECT_FALSE(letters.contains(letter)) << text;
            letters.insert(letter);
            QWidget* from = QApplication::focusWidget() ? QApplication::focusWidget() : &helper;
            QTest::keyClick(from, Qt::Key(QChar(letter).toUpper().unicode()), Qt::AltModifier);
            settle();
            QWidget* field = caption->buddy();
            QWidget* focus = QApplication::focusWidget();
            EXPECT_TRUE(focus && (focus == field || field->isAncestorOf(focus) || field->focusProxy() == focus))
                << text << ": the focus is on " << (focus ? focus->metaObject()->className() : "nothing") << " "
                << (focus ? focus->objectName().toStdString() : std::string());
        }
        return int(letters.size());
    }

    // Opens the helper from its entry and checks the page it opens on, then
    // each of `pages` in turn; how many captions had a letter in all.
    int checkHelper(QAction& entry, const std::vector<HelperPageId>& pages)
    {
        int captions = 0;
        const std::string name = entry.text().remove(QLatin1Char('&')).toStdString();
        AppTest::runModalHelper<HelperWidget>(entry, [&](HelperWidget& helper) {
            settle();
            for (std::size_t i = 0; i <= pages.size(); ++i) {
                if (i > 0 && !helper.goToPage(pages[i - 1])) {
                    ADD_FAILURE() << name << ": page " << pages[i - 1] << " not shown";
                    continue;
                }
                settle();
                HelperPage* page = helper.getCurrentPage();
                const std::string where = name + " (" + (page ? page->objectName().toStdString() : std::string()) + ")";
                captions += checkPage(helper, where);
            }
            // A page gone to from a helper's menu page cancels back to it first.
            for (int i = 0; i < 3 && AppTest::shownWidget<HelperWidget>(); ++i) {
                helper.reject();
                settle();
            }
        });
        return captions;
    }
};

TEST_F(FieldLettersInHelpersInProgram, EveryCaptionOfAFieldHasALetterOfItsOwnThatTakesTheFocusThere)
{
    HelperLaunchActions& launch = engine->helperLaunchActions();
    struct Case
    {
        QAction* entry;
        std::vector<HelperPageId> pages;
        int leastCaptions;
    };
    // Project properties' date and clock page (its profile page has a test
    // of its own); the location's own coordinates and zone page.
    const Case cases[] = {
        {PellinApp::preferencesAction, {}, 3},
        {launch.action(HelperLaunchActions::EditProjectProperties), {2}, 1},
        {launch.action(HelperLaunchActions::SetLocation), {2}, 3},
        {launch.action(HelperLaunchActions::ConfigureCanvas), {}, 3},
        {launch.action(HelperLaunchActions::ConfigureOutputs), {}, 0},
        {launch.action(HelperLaunchActions::ConfigureIntegrations), {}, 0},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.entry, nullptr);
        ASSERT_TRUE(c.entry->isEnabled()) << c.entry->text().toStdString();
        EXPECT_GE(checkHelper(*c.entry, c.pages), c.leastCaptions) << c.entry->text().toStdString();
    }
}

// Puts every text of the program in upper case: a language of its own.
class UpperCaseTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* source, const char*, int) const override
    {
        return QString::fromUtf8(source).toUpper();
    }
};

TEST_F(FieldLettersInHelpersInProgram, ALanguageChangeGivesTheCaptionsTheirLettersAgain)
{
    AppTest::runModalHelper<HelperWidget>(*PellinApp::preferencesAction, [&](HelperWidget& helper) {
        settle();
        EXPECT_GE(checkPage(helper, "before"), 3);
        UpperCaseTranslator upper;
        QCoreApplication::installTranslator(&upper);
        settle();
        const QLabel* theme = nullptr;
        for (const QLabel* label : helper.getCurrentPage()->findChildren<QLabel*>())
            if (label->buddy() && label->buddy()->objectName() == QLatin1String("themeBox"))
                theme = label;
        ASSERT_NE(theme, nullptr);
        // The new text, with its letter.
        EXPECT_EQ(QString(theme->text()).remove(QLatin1Char('&')),
                  QString(theme->text()).remove(QLatin1Char('&')).toUpper());
        EXPECT_FALSE(mnemonicOf(theme->text()).isNull()) << theme->text().toStdString();
        EXPECT_GE(checkPage(helper, "in upper case"), 3);
        QCoreApplication::removeTranslator(&upper);
        settle();
        EXPECT_GE(checkPage(helper, "after"), 3);
    });
}

} // namespace FieldLettersInHelpersInProgramTestFile
