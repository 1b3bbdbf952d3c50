#pragma once

// The pages a touch station shows: pages generated from page templates for
// fixtures and groups, project pages, and the welcome page with its two zones.

#include "archive/record_code.h"
#include "model/stations/page_identifier.h"
#include "model/stations/page_object.h"
#include "model/stations/page_template_entry.h"
#include "model/stations/welcome_page_settings.h"

#include <QString>

#include <map>
#include <vector>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

// The pages of one station interface.
class PageSet
{
public:
    ARCHIVE_RECORD_CODE(PageSet, 453)

    using FixturePages = std::map<Touch::PageObject, std::vector<PageTemplateEntry>>;

    // The welcome page as the only project page; welcome zone 0 shows the
    // translated "Welcome" with the time.
    PageSet();

    // Repairs the forms of older archives: fixture pages keyed by id alone
    // (before 698), the welcome page missing from the project pages (up to
    // 441) or showing nothing (up to 463).
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const PageSet&) const = default;

    // The text of each welcome zone that shows an image, by zone index.
    std::map<int, QString> imageZoneTexts() const;
    // Resets the current page to none when it names a fixture or group page
    // the set no longer has.
    void dropStaleSelection();

    FixturePages fixturePages;
    std::vector<PageTemplateEntry> projectPages;
    Touch::WelcomePageSettings welcomePage;
    PageIdentifier pageIdentifier;
};
