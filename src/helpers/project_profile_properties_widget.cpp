/*
 * Edits a project's name, author and notes against a property model. Finished edits go to the
 * model through setValue, while values from the model arrive in updateValue and are written into
 * the fields. Blocked signals keep that second path from starting the first again. The notes field
 * has no signal for a finished edit, so an event filter watches for its loss of focus instead.
 */
#include "helpers/project_profile_properties_widget.h"

#include "helpers/helper_page.h"
#include "property_models/project_profile_property_model.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QVBoxLayout>

ProjectProfilePropertiesWidget::ProjectProfilePropertiesWidget(AbstractPropertyModel* model, QWidget* parent)
    : TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>(parent)
{
    setObjectName(QStringLiteral("projectProfileWidget"));
    m_nameCaption = new QLabel(this);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("projectNameField"));
    m_authorCaption = new QLabel(this);
    m_author = new QLineEdit(this);
    m_author->setObjectName(QStringLiteral("projectAuthorField"));
    m_notesCaption = new QLabel(this);
    m_notes = new QTextEdit(this);
    m_notes->setObjectName(QStringLiteral("projectNotesField"));
    // Notes are read and written as plain text, so formatting pasted here would be lost anyway.
    m_notes->setAcceptRichText(false);
    // Tab goes on to the page's next control, as in every other field: a
    // tab character in the notes is not worth a field the keyboard cannot leave.
    m_notes->setTabChangesFocus(true);
    m_notes->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_nameCaption);
    layout->addWidget(m_name);
    layout->addItem(HelperPage::createSpacer());
    layout->addWidget(m_authorCaption);
    layout->addWidget(m_author);
    layout->addItem(HelperPage::createSpacer());
    layout->addWidget(m_notesCaption);
    layout->addWidget(m_notes, 1);
    // Each caption names the field below it: Alt with its letter goes there.
    m_nameCaption->setBuddy(m_name);
    m_authorCaption->setBuddy(m_author);
    m_notesCaption->setBuddy(m_notes);
    setTabOrder(m_name, m_author);
    setTabOrder(m_author, m_notes);
    // Giving the focus to this widget as a whole puts the cursor into the name field.
    setFocusProxy(m_name);

    connect(m_name, &QLineEdit::editingFinished, this,
            [this] { setValue(ProjectProfilePropertyModel::Name, m_name->text()); });
    connect(m_author, &QLineEdit::editingFinished, this,
            [this] { setValue(ProjectProfilePropertyModel::Author, m_author->text()); });
    retranslate();
    // Comes last because updateValue writes into the fields, which must all exist by the time a
    // model is attached.
    setModel(model);
}

// Ids other than the three shown here are ignored, so a model may have further properties.
void ProjectProfilePropertiesWidget::updateValue(unsigned propertyId, const QVariant& value)
{
    switch (propertyId) {
    case ProjectProfilePropertyModel::Name: updateLineEdit(m_name, value); break;
    case ProjectProfilePropertyModel::Author: updateLineEdit(m_author, value); break;
    case ProjectProfilePropertyModel::Notes: {
        const QSignalBlocker blocker(m_notes);
        // An invalid value empties the field. setPlainText also drops the field's cursor position
        // and undo history.
        m_notes->setPlainText(value.isValid() ? value.toString() : QString());
        break;
    }
    default: break;
    }
}

void ProjectProfilePropertiesWidget::retranslate()
{
    m_nameCaption->setText(tr("What is the project called?"));
    m_authorCaption->setText(tr("Who is the author?"));
    m_notesCaption->setText(tr("Add any notes here"));
}

// Stores the notes as the focus leaves them, whatever took it. The event is still passed to the
// base class and not swallowed, because the text field needs its own FocusOut handling.
bool ProjectProfilePropertiesWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_notes && event->type() == QEvent::FocusOut)
        setValue(ProjectProfilePropertyModel::Notes, m_notes->toPlainText());
    return TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>::eventFilter(watched, event);
}
