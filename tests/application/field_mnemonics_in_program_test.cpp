// Alt+letter on a helper's labelled fields in the running application: the
// New Project helper's profile page (its captions stand above their fields,
// each its field's buddy) and a page of a form, shown in a helper. Every caption of a field gets a
// letter no other label or button of the window has, and Alt with it puts
// the focus in the field.

#include "application/keyboard_workspace.h"
#include "helpers/field_mnemonics.h"
#include "helpers/helper_page.h"
#include "helpers/helper_widget.h"
#include "helpers/project_profile_properties_widget.h"
#include "style/mnemonic_letters.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QSpinBox>
#include <QVBoxLayout>

namespace FieldMnemonicsInProgramTestFile {

class FieldMnemonicsInProgram : public AppTest::ShownWorkspace
{
protected:
    // Shows the page in a helper and presses Alt with each caption's letter:
    // how many captions had one; each took the focus to its field.
    int pressEachLetter(HelperWidget& helper, QWidget& page)
    {
        helper.show();
        helper.goToPage(1);
        settle();
        QSet<QChar> letters;
        int captions = 0;
        for (QLabel* label : page.findChildren<QLabel*>()) {
            if (!label->buddy())
                continue;
            const QChar letter = mnemonicOf(label->text());
            EXPECT_FALSE(letter.isNull()) << label->text().toStdString();
            EXPECT_FALSE(letters.contains(letter)) << label->text().toStdString();
            letters.insert(letter);
            ++captions;
            QWidget* from = QApplication::focusWidget() ? QApplication::focusWidget() : &helper;
            QTest::keyClick(from, Qt::Key(QChar(letter).toUpper().unicode()), Qt::AltModifier);
            settle();
            QWidget* field = label->buddy()->focusProxy() ? label->buddy()->focusProxy() : label->buddy();
            EXPECT_TRUE(field->hasFocus()) << label->text().toStdString();
        }
        return captions;
    }
};

TEST_F(FieldMnemonicsInProgram, TheProfilePagesCaptionsTakeTheFocusToTheirFields)
{
    HelperWidget helper(&engine->gui());
    auto* page = new HelperPage(helper);
    auto* layout = new QVBoxLayout(page);
    auto* profile = new ProjectProfilePropertiesWidget(nullptr, page);
    layout->addWidget(profile);
    helper.addPage(1, page);
    EXPECT_EQ(pressEachLetter(helper, *page), 3);
    // The notes last: their letter took the focus there.
    EXPECT_TRUE(profile->findChild<QWidget*>(QStringLiteral("projectNotesField"))->hasFocus());
    helper.hide();
    settle();
}

TEST_F(FieldMnemonicsInProgram, AFormsLabelsTakeTheFocusToTheirFieldsAndKeepTheirOwnLetters)
{
    HelperWidget helper(&engine->gui());
    auto* page = new HelperPage(helper);
    auto* form = new QFormLayout(page);
    form->addRow(QStringLiteral("Name"), new QLineEdit(page));
    form->addRow(QStringLiteral("Number"), new QSpinBox(page));
    form->addRow(QStringLiteral("&Kind"), new QComboBox(page));
    // A label beside no field gets no letter.
    auto* note = new QLabel(QStringLiteral("Numbers start at one."), page);
    form->addRow(note);
    helper.addPage(1, page);
    EXPECT_EQ(pressEachLetter(helper, *page), 3);
    EXPECT_EQ(note->text(), QStringLiteral("Numbers start at one."));
    EXPECT_EQ(mnemonicOf(static_cast<QLabel*>(form->itemAt(2, QFormLayout::LabelRole)->widget())->text()),
              QLatin1Char('k'));
    helper.hide();
    settle();
}

} // namespace FieldMnemonicsInProgramTestFile
