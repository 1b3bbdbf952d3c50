#pragma once

// One new release of the program: "%1 is available to download", the
// address of its download page as a link (https only) and its release notes
// (formatting kept, images and links other than https removed). Links open
// in the system's browser.

#include "helpers/helper_page.h"
#include "pellin_core/software_version.h"

class HelperRichTextView;
class QLabel;
class SoftwareReleaseList;

class SoftwareReleaseDetailsPage : public HelperPage
{
    Q_OBJECT

public:
    SoftwareReleaseDetailsPage(HelperWidget& helper, const SoftwareReleaseList& releases);

    void retranslate() override;
    void setRelease(const SoftwareVersion& version);
    const SoftwareVersion& release() const { return m_version; }

    QLabel* titleLabel() const { return m_title; }
    QLabel* linkLabel() const { return m_link; }
    HelperRichTextView* notes() const { return m_notes; }

private:
    const SoftwareReleaseList& m_releases;
    SoftwareVersion m_version;
    QLabel* m_title;
    QLabel* m_downloadHeading;
    QLabel* m_link;
    QLabel* m_notesHeading;
    HelperRichTextView* m_notes;
};
