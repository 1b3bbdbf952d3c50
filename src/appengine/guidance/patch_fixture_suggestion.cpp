/*
 * Keeps one home page card in step with the patch: the constructor takes the first state from the
 * cache's entries, and afterwards patchChanged leads to a fresh look at them, announced through
 * completeChanged when the answer flips.
 */
#include "appengine/guidance/patch_fixture_suggestion.h"

#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/walkthrough/program_walkthroughs.h"

PatchFixtureSuggestion::PatchFixtureSuggestion(PatchCache& patchCache, QString productName)
    : m_patchCache(patchCache)
    , m_productName(std::move(productName))
    , m_patched(!patchCache.entries().empty())
{
    connect(&patchCache, &PatchCache::patchChanged, this, &PatchFixtureSuggestion::onPatchChanged);
}

PatchFixtureSuggestion::~PatchFixtureSuggestion() = default;

const QUuid& PatchFixtureSuggestion::id()
{
    static const QUuid uuid = QUuid::fromString(QLatin1String("{D6975A1A-ED8A-4599-B481-4B1C555DAD7F}"));
    return uuid;
}

QString PatchFixtureSuggestion::title() const
{
    return tr("Patch a fixture");
}

QString PatchFixtureSuggestion::description() const
{
    return tr("Patching a fixture tells %1 how to talk to the physical light. Dragging fixtures to the patch will "
              "address them in selection order.")
        .arg(m_productName);
}

QUuid PatchFixtureSuggestion::walkthroughId() const
{
    return ProgramWalkthroughs::patchFixture();
}

void PatchFixtureSuggestion::onPatchChanged()
{
    // Only whether the patch is empty matters. Going from one entry to two leaves this true and
    // emits nothing; removing the last entry turns it false and emits completeChanged(false).
    const bool patched = !m_patchCache.entries().empty();
    if (patched == m_patched)
        return;
    m_patched = patched;
    emit completeChanged(m_patched);
}
