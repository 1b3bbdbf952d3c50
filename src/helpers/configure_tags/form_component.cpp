/*
 * Creates the widgets of one property and places them in the owner's grid, row or column, whose
 * layout then adopts them. One of the addTo methods must run before setValue, since subclasses use
 * their control in showValue without a check. Place a component once: a second call would build
 * new widgets and lose the pointers to the first.
 */
#include "helpers/configure_tags/form_component.h"

#include "style/negative_text_palette.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>

FormComponent::FormComponent() = default;

// The placed widgets belong to the owner's widget and go with it; an error
// label a row placement left out has no owner but this.
FormComponent::~FormComponent()
{
    if (m_errorLabel && !m_errorLabel->parent())
        delete m_errorLabel;
}

// Runs at placement and not in the constructor, where the subclass's createEditor cannot be
// reached yet.
void FormComponent::build()
{
    m_label = new QLabel;
    m_errorLabel = new QLabel;
    m_errorLabel->setVisible(false);
    m_errorLabel->setWordWrap(true);
    useNegativeTextColour(*m_errorLabel);
    m_editor = createEditor();
}

void FormComponent::addToGrid(QGridLayout* layout)
{
    build();
    // An empty grid already reports one row, so the first component lands in row 1.
    const int row = layout->rowCount();
    layout->addWidget(m_label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(m_editor, row, 1);
    layout->addWidget(m_errorLabel, row, 2);
}

void FormComponent::addToRow(QBoxLayout* layout)
{
    build();
    layout->addWidget(m_label);
    layout->addWidget(m_editor);
}

void FormComponent::addToColumn(QBoxLayout* layout)
{
    build();
    auto* header = new QWidget;
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    // A visible error gets two thirds of the header; while it is hidden the label has the whole
    // width.
    headerLayout->addWidget(m_label, 1);
    headerLayout->addWidget(m_errorLabel, 2);
    m_label->setWordWrap(true);
    layout->addWidget(header, 1);
    layout->addWidget(m_editor, 1);
}

void FormComponent::setValue(const QVariant& value)
{
    showValue(value);
}

void FormComponent::setVisible(bool visible)
{
    // Covers the label and editor; the error label follows setErrorVisible alone.
    if (m_label)
        m_label->setVisible(visible);
    if (m_editor)
        m_editor->setVisible(visible);
}

void FormComponent::setErrorVisible(bool visible)
{
    if (m_errorLabel)
        m_errorLabel->setVisible(visible);
}

void FormComponent::setErrorText(const QString& text)
{
    if (m_errorLabel)
        m_errorLabel->setText(text);
}

QWidget* FormComponent::wrap(QWidget* control, int stretch, bool focusProxy)
{
    auto* editor = new QWidget;
    auto* layout = new QHBoxLayout(editor);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(control);
    layout->addStretch(stretch);
    if (focusProxy)
        editor->setFocusProxy(control);
    return editor;
}
