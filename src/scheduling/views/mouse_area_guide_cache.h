#pragma once

// Owns the guides of one view under ids 0 to capacity - 1, re-emits their
// signals with their id, and keeps each guide at the same relative place when
// the area it lives in changes size.

#include "scheduling/views/mouse_area_guide.h"
#include "scheduling/views/mouse_area_guide_cache_interface.h"

#include <QObject>

#include <utility>
#include <vector>

class MouseAreaGuideCache : public QObject, public MouseAreaGuideCacheInterface
{
    Q_OBJECT

public:
    static constexpr std::size_t DefaultCapacity = 20;

    explicit MouseAreaGuideCache(std::size_t capacity = DefaultCapacity, QObject* parent = nullptr);
    ~MouseAreaGuideCache() override;

    std::size_t capacity() const override { return m_usedIds.size(); }
    // Guides whose id no longer fits are announced (`guideRemoved`) and destroyed.
    void setCapacity(std::size_t capacity) override;
    int addGuide(std::unique_ptr<MouseAreaGuide>& guide) override;
    std::unique_ptr<MouseAreaGuide> takeGuide(int id) override;
    MouseAreaGuide* guide(int id) const override;
    Pellin::Bitvector guideIds() const override { return m_usedIds; }
    std::size_t count() const override { return m_usedIds.count(); }
    const QSize& size() const override { return m_size; }
    // The first valid size destroys (and announces) the guides beyond it;
    // later sizes move every guide to the same relative place, silently.
    void setSize(const QSize& size) override;

    bool hasGuide(int id) const;

signals:
    void guideAdded(int id);
    void guideRemoved(int id);
    void positionChanged(int id, int from, int to);
    void draggingChanged(int id, bool isDragging);
    void visibilityChanged(int id, bool visible);
    void stateChanged(int id);

private:
    struct Entry
    {
        std::unique_ptr<MouseAreaGuide> guide;
        double exactPosition = 0.0; // kept exact across rescaling
    };

    void follow(MouseAreaGuide* guide);
    // Announces, disconnects and destroys the guide of a used id.
    void dropGuide(int id);

    QSize m_size{-1, -1};
    std::vector<Entry> m_entries;
    Pellin::Bitvector m_usedIds;
};
