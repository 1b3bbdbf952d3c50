/*
 * Both constructors leave a wrapped cache in place, a default one standing in for a null argument,
 * so the forwarding methods need no check.
 */
#include "scheduling/views/identity_mouse_area_guide_cache_proxy.h"

#include "scheduling/views/mouse_area_guide.h"
#include "scheduling/views/mouse_area_guide_cache.h"

IdentityMouseAreaGuideCacheProxy::IdentityMouseAreaGuideCacheProxy()
    : m_wrapped(std::make_unique<MouseAreaGuideCache>(MouseAreaGuideCache::DefaultCapacity))
{
}

IdentityMouseAreaGuideCacheProxy::IdentityMouseAreaGuideCacheProxy(
    std::unique_ptr<MouseAreaGuideCacheInterface> wrapped)
    : m_wrapped(wrapped ? std::move(wrapped) : std::make_unique<MouseAreaGuideCache>())
{
}

IdentityMouseAreaGuideCacheProxy::~IdentityMouseAreaGuideCacheProxy() = default;

int IdentityMouseAreaGuideCacheProxy::addGuide(std::unique_ptr<MouseAreaGuide>& guide)
{
    // Moved out first, so the caller's pointer is null afterwards even when the guide is refused.
    std::unique_ptr<MouseAreaGuide> passed = std::move(guide);
    return m_wrapped->addGuide(passed); // a refused guide dies here
}
