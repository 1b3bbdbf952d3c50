/*
 * Keeps a page template together with an optional space or group key and clears itself when given
 * a pair that does not fit. The constructors go through the setters, so the same checks hold for
 * them. The space, group and fixture listing checks use the key only while m_hasKey is set, and
 * validate compares the record with the station's page lists.
 */
#include "touch/default_page.h"

#include "touch/touch_ids.h"
#include "touch/touch_page_types.h"

#include <algorithm>

namespace Touch {

DefaultPage::DefaultPage(PageTemplateType projectTemplate)
{
    setProjectPage(projectTemplate);
}

DefaultPage::DefaultPage(PageTemplateType fixtureTemplate, FixturePageKey key)
{
    setFixturePage(fixtureTemplate, key);
}

void DefaultPage::clear()
{
    m_hasKey = false;
    // Kind 0 is also SpaceKind, so m_hasKey, not the kind, tells a cleared record from a space
    // page.
    m_key.kind = 0;
    m_template = PageTemplateType::Invalid;
}

void DefaultPage::setProjectPage(PageTemplateType projectTemplate)
{
    if (!isProjectPageTemplate(projectTemplate)) {
        clear();
        return;
    }
    m_hasKey = false;
    m_template = projectTemplate;
}

void DefaultPage::setFixturePage(PageTemplateType fixtureTemplate, FixturePageKey key)
{
    if (!isFixturePageTemplate(fixtureTemplate) || key.id == NoId) {
        clear();
        return;
    }
    m_key = key;
    m_hasKey = true;
    m_template = fixtureTemplate;
}

bool DefaultPage::isKeyedPage(std::uint8_t kind) const
{
    return m_hasKey && m_key.kind == kind && m_key.id != NoId && isFixturePageTemplate(m_template);
}

bool DefaultPage::isSpacePage() const
{
    return isKeyedPage(SpaceKind);
}

bool DefaultPage::isGroupPage() const
{
    return isKeyedPage(GroupKind);
}

bool DefaultPage::isProjectPage() const
{
    return !m_hasKey && isProjectPageTemplate(m_template);
}

std::uint32_t DefaultPage::spaceId() const
{
    // Looks at the key alone, without the template check of isSpacePage; setFixturePage sets a key
    // only together with a fixture template.
    return m_hasKey && m_key.kind == SpaceKind ? m_key.id : NoId;
}

std::uint32_t DefaultPage::groupId() const
{
    return m_hasKey && m_key.kind == GroupKind ? m_key.id : NoId;
}

namespace {

bool listsTemplate(const std::vector<PageTemplateEntry>& pages, PageTemplateType type)
{
    return std::any_of(pages.begin(), pages.end(), [type](const PageTemplateEntry& entry) { return entry.type == type; });
}

} // namespace

bool DefaultPage::isListedProjectPage(const std::vector<PageTemplateEntry>& projectPages) const
{
    return listsTemplate(projectPages, m_template);
}

bool DefaultPage::isListedFixturePage(const PageSet::FixturePages& fixturePages) const
{
    if (!m_hasKey)
        return false;
    // The key must be listed and its own page list must hold the template; the same template under
    // another key does not count.
    const auto found = fixturePages.find(m_key);
    return found != fixturePages.end() && listsTemplate(found->second, m_template);
}

void DefaultPage::validate(const std::vector<PageTemplateEntry>& projectPages,
                           const PageSet::FixturePages& fixturePages)
{
    if (isNull() || isListedProjectPage(projectPages))
        return;
    // A project page missing from its list has no key, so isListedFixturePage is false and the
    // record is cleared as well.
    if (!isListedFixturePage(fixturePages))
        clear();
}

} // namespace Touch
