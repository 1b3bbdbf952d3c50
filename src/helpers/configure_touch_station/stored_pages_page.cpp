/*
 * Shows a header above a note and looks their texts up again on each retranslate.
 */
#include "helpers/configure_touch_station/stored_pages_page.h"

#include "style/vesko_header_label.h"
#include "style/vesko_subtitle_label.h"

#include <QCoreApplication>
#include <QVBoxLayout>

// Both texts are kept as pointers, not copied, so they have to live as long as the page, as string
// literals do.
StoredPagesPage::StoredPagesPage(HelperWidget& helper, const char* title, const char* subtitle, bool stationsDiffer)
    : HelperPage(helper)
    , m_titleSource(title)
    , m_subtitleSource(subtitle)
    , m_stationsDiffer(stationsDiffer)
{
    m_header = new VeskoHeaderLabel(this);
    m_note = new VeskoSubtitleLabel(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_note);
    layout->addStretch(1);
    retranslate();
}

StoredPagesPage::~StoredPagesPage() = default;

void StoredPagesPage::retranslate()
{
    // The context is the helper's, not this class's: a text not listed under it comes back
    // untranslated.
    m_header->setTitle(QCoreApplication::translate("ConfigureTouchStationHelper", m_titleSource));
    m_header->setSubtitle(QCoreApplication::translate("ConfigureTouchStationHelper", m_subtitleSource));
    m_note->setText(m_stationsDiffer
                        ? tr("The selected devices have different pages. Each device keeps its own pages.")
                        : tr("The devices keep their current pages."));
}
