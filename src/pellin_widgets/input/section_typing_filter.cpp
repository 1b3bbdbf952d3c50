#include "pellin_widgets/input/section_typing_filter.h"

#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// A character that goes into a section: a digit, or a letter of a month or
// day name or of AM/PM; not a shortcut, a separator or a control key.
bool typesIntoSection(const QKeyEvent& key)
{
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key.text();
    return text.size() == 1 && text.front().isLetterOrNumber();
}

} // namespace

void SectionTypingFilter::install(QDateTimeEdit& edit)
{
    if (edit.findChild<SectionTypingFilter*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    auto* filter = new SectionTypingFilter(edit);
    edit.installEventFilter(filter);
    // Clicks go to the field's line edit: each one ends a run of typing.
    if (filter->m_line)
        filter->m_line->installEventFilter(filter);
}

SectionTypingFilter::SectionTypingFilter(QDateTimeEdit& edit)
    : QObject(&edit)
    , m_edit(edit)
    , m_line(edit.findChild<QLineEdit*>())
{
}

bool SectionTypingFilter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched == &m_edit)
            onKeyPress(*static_cast<QKeyEvent*>(event));
        break;
    case QEvent::MouseButtonPress:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        m_typingSection = QDateTimeEdit::NoSection;
        break;
    default:
        break;
    }
    return false;
}

void SectionTypingFilter::onKeyPress(const QKeyEvent& key)
{
    if (!typesIntoSection(key) || m_edit.isReadOnly()) {
        m_typingSection = QDateTimeEdit::NoSection;
        return;
    }
    if (!m_line || m_edit.sectionCount() == 0)
        return;
    // The second digit of an hour goes after the first: the section is being
    // typed, and the field moves on by itself once it is full.
    if (m_typingSection != QDateTimeEdit::NoSection && m_edit.currentSection() == m_typingSection)
        return;
    const QString selected = m_line->selectedText();
    const bool sectionSelected = !selected.isEmpty() && selected == m_edit.sectionText(m_edit.currentSection());
    if (!sectionSelected) {
        if (!selected.isEmpty() && selected.size() >= m_line->text().size())
            m_edit.setCurrentSectionIndex(0);
        m_edit.setSelectedSection(m_edit.currentSection());
    }
    m_typingSection = m_edit.currentSection();
}
