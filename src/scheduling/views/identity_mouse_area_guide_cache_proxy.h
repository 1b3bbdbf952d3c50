#pragma once

// A guide cache interface that forwards to one it owns: the base through
// which a schedule view offers its guides. A guide the wrapped cache refuses
// is destroyed rather than handed back.

#include "scheduling/views/mouse_area_guide_cache_interface.h"

#include <memory>

class IdentityMouseAreaGuideCacheProxy : public MouseAreaGuideCacheInterface
{
public:
    // Wraps a new MouseAreaGuideCache of capacity 20 without a parent.
    IdentityMouseAreaGuideCacheProxy();
    explicit IdentityMouseAreaGuideCacheProxy(std::unique_ptr<MouseAreaGuideCacheInterface> wrapped);
    ~IdentityMouseAreaGuideCacheProxy() override;

    std::size_t capacity() const override { return m_wrapped->capacity(); }
    void setCapacity(std::size_t capacity) override { m_wrapped->setCapacity(capacity); }
    int addGuide(std::unique_ptr<MouseAreaGuide>& guide) override;
    std::unique_ptr<MouseAreaGuide> takeGuide(int id) override { return m_wrapped->takeGuide(id); }
    MouseAreaGuide* guide(int id) const override { return m_wrapped->guide(id); }
    Pellin::Bitvector guideIds() const override { return m_wrapped->guideIds(); }
    std::size_t count() const override { return m_wrapped->count(); }
    const QSize& size() const override { return m_wrapped->size(); }
    void setSize(const QSize& size) override { m_wrapped->setSize(size); }

    MouseAreaGuideCacheInterface& wrappedGuideCache() const { return *m_wrapped; }

private:
    std::unique_ptr<MouseAreaGuideCacheInterface> m_wrapped;
};
