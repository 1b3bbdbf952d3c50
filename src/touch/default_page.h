#pragma once

// The page a touch station opens with: a page of one space or group (a
// fixture page template with its key) or a page of the whole station (a
// project page template). Every setter keeps it consistent: a key only with a
// fixture template and a real id, no key with a project template or none.

// moc cannot read the C++20 library headers the model headers bring in.
#ifndef Q_MOC_RUN
#include "model/stations/page_set.h"
#include "model/stations/page_template_entry.h"
#include "model/stations/touch_enumerations.h"
#endif

#include <cstdint>
#include <vector>

namespace Touch {

class DefaultPage
{
public:
    DefaultPage() = default;
    // A project page template, otherwise null.
    explicit DefaultPage(PageTemplateType projectTemplate);
    // A fixture page template with a key naming an object, otherwise null.
    DefaultPage(PageTemplateType fixtureTemplate, FixturePageKey key);

    bool operator==(const DefaultPage&) const = default;

    // Keeps the key id, drops the rest.
    void clear();
    bool isNull() const { return !m_hasKey && m_template == PageTemplateType::Invalid; }

    void setProjectPage(PageTemplateType projectTemplate);
    void setFixturePage(PageTemplateType fixtureTemplate, FixturePageKey key);

    bool isSpacePage() const;
    bool isGroupPage() const;
    bool isProjectPage() const;
    // The key's id when it names an object of that kind, else all bits set.
    std::uint32_t spaceId() const;
    std::uint32_t groupId() const;

    PageTemplateType pageTemplate() const { return m_template; }
    bool hasKey() const { return m_hasKey; }
    FixturePageKey key() const { return m_key; }

    bool isListedProjectPage(const std::vector<PageTemplateEntry>& projectPages) const;
    bool isListedFixturePage(const PageSet::FixturePages& fixturePages) const;
    // Clears the record when the station's pages no longer offer it.
    void validate(const std::vector<PageTemplateEntry>& projectPages, const PageSet::FixturePages& fixturePages);

private:
    static constexpr std::uint8_t SpaceKind = 0;
    static constexpr std::uint8_t GroupKind = 1;

    bool isKeyedPage(std::uint8_t kind) const;

    FixturePageKey m_key;
    bool m_hasKey = false;
    PageTemplateType m_template = PageTemplateType::Invalid;
};

} // namespace Touch
