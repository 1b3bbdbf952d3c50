/*
 * Shows the release given to setRelease, looking up its notes and download address in a list held
 * by reference, which must outlive the page. Both pass through ReleaseNotesText before they are
 * shown, and a clicked link is tested again before the desktop opens it. A language change renews
 * the title and headings through retranslate, while the notes and the link change only in
 * setRelease.
 */
#include "helpers/update_software/software_release_details_page.h"

#include "helpers/helper_rich_text_view.h"
#include "helpers/helper_widget.h"
#include "helpers/update_software/release_notes_text.h"
#include "helpers/update_software/software_release_list.h"
#include "style/vesko_style.h"

#include <QDesktopServices>
#include <QLabel>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

SoftwareReleaseDetailsPage::SoftwareReleaseDetailsPage(HelperWidget& helper, const SoftwareReleaseList& releases)
    : HelperPage(helper)
    , m_releases(releases)
    , m_title(new QLabel(this))
    , m_downloadHeading(new QLabel(this))
    , m_link(new QLabel(this))
    , m_notesHeading(new QLabel(this))
    , m_notes(new HelperRichTextView(this))
{
    setObjectName(QStringLiteral("softwareReleaseDetailsPage"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFont(VeskoStyle::titleFont());
    m_downloadHeading->setFont(VeskoStyle::subtitleFont());
    m_notesHeading->setFont(VeskoStyle::subtitleFont());
    // Set explicitly, so that the anchor is rendered as a link without relying on the label's
    // guess at the format.
    m_link->setTextFormat(Qt::RichText);
    m_link->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    // Only the page's own https links are opened, through the desktop.
    m_link->setOpenExternalLinks(false);
    connect(m_link, &QLabel::linkActivated, this, [](const QString& link) {
        if (const QUrl url(link); ReleaseNotesText::isSafeLink(url))
            QDesktopServices::openUrl(url);
    });
    QTextBrowser* browser = m_notes->browser();
    browser->setOpenExternalLinks(false);
    // Keeps the browser from following a clicked link itself, which would replace the notes with
    // the link's target.
    browser->setOpenLinks(false);
    m_notes->setLinkHandler([](const QUrl& url) {
        if (ReleaseNotesText::isSafeLink(url))
            QDesktopServices::openUrl(url);
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_downloadHeading);
    layout->addWidget(m_link);
    layout->addItem(createSpacer());
    layout->addWidget(m_notesHeading);
    layout->addWidget(m_notes, 1);
    // Until setRelease is called, the title is built from a default-constructed version.
    retranslate();
}

void SoftwareReleaseDetailsPage::setRelease(const SoftwareVersion& version)
{
    m_version = version;
    // The title reads m_version, so the version must be stored before this call.
    retranslate();
    m_notes->browser()->setHtml(ReleaseNotesText::safeNotes(m_releases.notes(version)));
    // An address that is not https yields an empty text, which also clears the link of the release
    // shown before.
    m_link->setText(ReleaseNotesText::downloadLink(m_releases.downloadUrl(version)));
}

void SoftwareReleaseDetailsPage::retranslate()
{
    m_title->setText(tr("%1 is available to download").arg(m_version.toString(false)));
    m_downloadHeading->setText(tr("Download"));
    m_notesHeading->setText(tr("Release notes"));
}
