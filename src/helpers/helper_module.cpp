/*
 * Gives shared pages ids in a host helper and translates the module's own keys to those ids before
 * navigating. Messages go straight to the host.
 */
#include "helpers/helper_module.h"

#include "helpers/helper_widget.h"

HelperModule::HelperModule(HelperWidget& host, QObject* parent) : QObject(parent), m_host(host) {}

HelperPageId HelperModule::nextPageId() const
{
    // As a 32-bit unsigned value -1 is 4294967295; if that is taken, 4294967294 is tried next.
    HelperPageId id = HelperPageId(-1);
    while (m_host.hasPage(id))
        --id;
    return id;
}

void HelperModule::registerPage(unsigned key, HelperPage* page)
{
    const HelperPageId id = nextPageId();
    // Must come before another nextPageId() call, which would otherwise return the same id.
    m_host.addPage(id, page);
    mapPage(key, id);
}

std::optional<HelperPageId> HelperModule::pageId(unsigned key) const
{
    const auto found = m_pageIds.find(key);
    return found == m_pageIds.end() ? std::nullopt : std::optional<HelperPageId>(found->second);
}

bool HelperModule::goToPage(unsigned key)
{
    const auto id = pageId(key);
    // An unknown key ends here without asking the host.
    return id && m_host.goToPage(*id);
}

bool HelperModule::goBackToPage(unsigned key)
{
    const auto id = pageId(key);
    return id && m_host.goBackToPage(*id);
}

QVariant HelperModule::showMessage(const QString& title, const QString& text, const QList<HelperChoice>& choices)
{
    return m_host.showMessage(title, text, choices);
}

void HelperModule::showNotice(const QString& title, const QString& text, const QString& buttonText)
{
    m_host.showNotice(title, text, buttonText);
}
