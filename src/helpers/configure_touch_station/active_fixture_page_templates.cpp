/*
 * Keeps a map from page key to template list and edits it in two layers. changeActive() and
 * changeOptions() alter the list of one key and tell whether it changed; the public setters call
 * them for one key or several and emit pageTemplatesChanged once, with just the keys that changed.
 * Lookups by key use find() and return copies, so asking never adds a key, whereas an edit can
 * leave a key with an empty list in the map.
 */
#include "helpers/configure_touch_station/active_fixture_page_templates.h"

#include "touch/touch_page_types.h"

#include <QMetaType>

#include <algorithm>

namespace {

// Joins the option flags the template type offers into one mask, with which changeOptions() drops
// bits foreign to the type.
std::uint32_t knownOptions(Touch::PageTemplateType type)
{
    std::uint32_t bits = 0;
    for (const Touch::PageTemplateOptionFlag flag : Touch::pageTemplateOptions(type))
        bits |= static_cast<std::uint32_t>(flag);
    return bits;
}

// The values the helper's models carry in QVariants, findable by name as
// well (queued connections, QVariant conversions by type name). Only the
// first call registers.
void registerPageValueTypes()
{
    // The initializer of a function-local static runs once, even if several threads get here
    // together.
    static const bool registered = [] {
        const QByteArray typeName = QByteArray(Touch::staticMetaObject.className()) + "::PageTemplateType";
        qRegisterMetaType<Touch::PageTemplateType>(typeName);
        qRegisterMetaType<Touch::FixturePageKey>("Touch::FixturePageKey");
        qRegisterMetaType<std::set<Touch::PageTemplateType>>("std::set<Touch::PageTemplateType>");
        return true;
    }();
    (void)registered;
}

} // namespace

ActiveFixturePageTemplates::ActiveFixturePageTemplates(QObject* parent)
    : QObject(parent)
{
    registerPageValueTypes();
}

ActiveFixturePageTemplates::~ActiveFixturePageTemplates() = default;

void ActiveFixturePageTemplates::setPageTemplates(const PageSet::FixturePages& pages)
{
    // The caller may pass the very map that allPageTemplates() returned. The copy is then left
    // out, but the signal below still goes out for each key.
    if (&pages != &m_pages)
        m_pages = pages;
    Keys keys;
    keys.reserve(static_cast<qsizetype>(m_pages.size()));
    for (const auto& entry : m_pages)
        keys.append(entry.first);
    emit pageTemplatesChanged(keys);
}

ActiveFixturePageTemplates::Entries ActiveFixturePageTemplates::pageTemplates(const Touch::FixturePageKey& key) const
{
    const auto found = m_pages.find(key);
    return found == m_pages.end() ? Entries{} : found->second;
}

std::set<Touch::PageTemplateType> ActiveFixturePageTemplates::activePageTemplates(
    const Touch::FixturePageKey& key) const
{
    // The set is sorted by type, so the order in which the templates were enabled is lost here;
    // pageTemplates() keeps it.
    std::set<Touch::PageTemplateType> types;
    const auto found = m_pages.find(key);
    if (found != m_pages.end()) {
        for (const PageTemplateEntry& entry : found->second)
            types.insert(entry.type);
    }
    return types;
}

ActiveFixturePageTemplates::OptionMap ActiveFixturePageTemplates::pageTemplateOptionMap(
    const Touch::FixturePageKey& key) const
{
    OptionMap options;
    // Each type below FixtureTemplatesEnd gets an entry first, so callers need not test for a
    // missing one. A 0 in the result can therefore mean either not enabled or enabled without
    // options.
    for (int t = 0; t < static_cast<int>(Touch::PageTemplateType::FixtureTemplatesEnd); ++t)
        options[static_cast<Touch::PageTemplateType>(t)] = 0;
    const auto found = m_pages.find(key);
    if (found != m_pages.end()) {
        for (const PageTemplateEntry& entry : found->second) {
            // Looked up with find() so that a type outside the prefilled range is skipped and not
            // added to the result.
            const auto option = options.find(entry.type);
            if (option != options.end())
                option->second = entry.options;
        }
    }
    return options;
}

bool ActiveFixturePageTemplates::changeActive(const Touch::FixturePageKey& key, Touch::PageTemplateType type,
                                              bool active)
{
    // operator[] creates an empty list for a key not yet in the map, also when nothing is changed
    // and false is returned. Code that reads the whole map has to expect empty lists.
    Entries& entries = m_pages[key];
    const auto found
        = std::find_if(entries.begin(), entries.end(), [type](const PageTemplateEntry& e) { return e.type == type; });
    if (active && found == entries.end()) {
        // A template goes to the end of the list with no options. Switching it off erases its
        // entry, so off and on again moves it last and clears its options.
        entries.push_back(PageTemplateEntry{type, 0});
        return true;
    }
    if (!active && found != entries.end()) {
        entries.erase(found);
        return true;
    }
    return false;
}

bool ActiveFixturePageTemplates::changeOptions(const Touch::FixturePageKey& key, Touch::PageTemplateType type,
                                               std::uint32_t options, bool active)
{
    Entries& entries = m_pages[key];
    const auto found
        = std::find_if(entries.begin(), entries.end(), [type](const PageTemplateEntry& e) { return e.type == type; });
    if (found == entries.end())
        return false;
    const std::uint32_t bits = options & knownOptions(type);
    // With options 0b0101 and bits 0b0011, switching on gives 0b0111 and switching off gives
    // 0b0100.
    const std::uint32_t changed = active ? (found->options | bits) : (found->options & ~bits);
    // Bits that are already as wanted, or a mask with no bit the type knows, end here and cause no
    // signal.
    if (changed == found->options)
        return false;
    found->options = changed;
    return true;
}

bool ActiveFixturePageTemplates::setPageTemplateActive(const Touch::FixturePageKey& key,
                                                       Touch::PageTemplateType type, bool active)
{
    if (!changeActive(key, type, active))
        return false;
    emit pageTemplatesChanged(Keys{key});
    return true;
}

bool ActiveFixturePageTemplates::setPageTemplateActive(const Keys& keys, Touch::PageTemplateType type, bool active)
{
    Keys changed;
    // A key listed twice is reported once, because the second pass finds nothing left to change.
    for (const Touch::FixturePageKey& key : keys) {
        if (changeActive(key, type, active))
            changed.append(key);
    }
    if (changed.isEmpty())
        return false;
    emit pageTemplatesChanged(changed);
    return true;
}

bool ActiveFixturePageTemplates::setPageTemplateOptionActive(const Touch::FixturePageKey& key,
                                                             Touch::PageTemplateType type, std::uint32_t options,
                                                             bool active)
{
    if (!changeOptions(key, type, options, active))
        return false;
    emit pageTemplatesChanged(Keys{key});
    return true;
}

bool ActiveFixturePageTemplates::setPageTemplateOptionActive(const Keys& keys, Touch::PageTemplateType type,
                                                             std::uint32_t options, bool active)
{
    // Keys without this template, or whose options already match, stay out of the list; one signal
    // covers the others.
    Keys changed;
    for (const Touch::FixturePageKey& key : keys) {
        if (changeOptions(key, type, options, active))
            changed.append(key);
    }
    if (changed.isEmpty())
        return false;
    emit pageTemplatesChanged(changed);
    return true;
}
