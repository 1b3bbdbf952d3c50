#pragma once

// A step of the touch-station helper whose editor is still to come (fixture
// pages, project pages, welcome options, Tags page, page names): a header and
// a note. It edits nothing, so the stations keep the pages they have; when
// the configured stations differ, the note says so.

#include "helpers/helper_page.h"

#include <QString>

class VeskoHeaderLabel;
class VeskoSubtitleLabel;

class StoredPagesPage : public HelperPage
{
    Q_OBJECT

public:
    StoredPagesPage(HelperWidget& helper, const char* title, const char* subtitle, bool stationsDiffer);
    ~StoredPagesPage() override;

    void retranslate() override;
    VeskoHeaderLabel* header() const { return m_header; }
    VeskoSubtitleLabel* note() const { return m_note; }

private:
    const char* m_titleSource;
    const char* m_subtitleSource;
    bool m_stationsDiffer;
    VeskoHeaderLabel* m_header = nullptr;
    VeskoSubtitleLabel* m_note = nullptr;
};
