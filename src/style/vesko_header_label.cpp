#include "style/vesko_header_label.h"

#include "style/vesko_subtitle_label.h"
#include "style/vesko_title_label.h"

#include <QVBoxLayout>

VeskoHeaderLabel::VeskoHeaderLabel(QWidget* parent)
    : QWidget(parent)
    , m_title(new VeskoTitleLabel(this))
    , m_subtitle(new VeskoSubtitleLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_subtitle);
}

void VeskoHeaderLabel::setTitle(const QString& text)
{
    m_title->setText(text);
    applyVisibility();
}

void VeskoHeaderLabel::setSubtitle(const QString& text)
{
    m_subtitle->setText(text);
    applyVisibility();
}

void VeskoHeaderLabel::setHideWhenEmpty(int flags, bool on)
{
    if (on)
        m_hideWhenEmpty |= flags;
    else
        m_hideWhenEmpty &= ~flags;
    applyVisibility();
}

void VeskoHeaderLabel::applyVisibility()
{
    m_title->setVisible(!m_title->text().isEmpty() || !(m_hideWhenEmpty & TitleFlag));
    m_subtitle->setVisible(!m_subtitle->text().isEmpty() || !(m_hideWhenEmpty & SubtitleFlag));
}
