#pragma once

// The effect order drawn over the plan while it is edited: a marker on every
// fixture instance taking part, a node at the centre of each step, spokes
// from a step's instances to its node and links from step to step, dotted
// where the numbering skips. Built when the mode starts, the path rebuilt on
// every order change, everything removed when the mode ends.

#include "pellin_core/id_set.h"

#include <QObject>
#include <QPointF>

#include <memory>
#include <optional>
#include <vector>

class FixtureOrderEditor;
class FixtureOrderLineItem;
class FixtureOrderNodeItem;
class QGraphicsScene;
class VeskoPlanItemProvider;

class FixtureOrderItems : public QObject
{
    Q_OBJECT

public:
    FixtureOrderItems(QGraphicsScene& scene, const VeskoPlanItemProvider& items, FixtureOrderEditor& editor,
                      QObject* parent = nullptr);
    ~FixtureOrderItems() override;

    void setActive(bool active);
    void rebuild();
    void clear();
    void clearPath();

    const std::vector<std::unique_ptr<FixtureOrderNodeItem>>& markers() const { return m_markers; }
    const std::vector<std::unique_ptr<FixtureOrderNodeItem>>& stepNodes() const { return m_stepNodes; }
    const std::vector<std::unique_ptr<FixtureOrderLineItem>>& lines() const { return m_lines; }

private:
    void createFixtureMarkers();
    void createOrderPath();
    // The instances of the step's fixtures.
    Pellin::Bitvector stepMembers(std::uint32_t step) const;
    // The mean of the members' plan positions; none when no member has an
    // item (a step of fixtures without instances is skipped, not divided by 0).
    std::optional<QPointF> centreOf(const Pellin::Bitvector& members) const;
    void addLine(const QPointF& from, const QPointF& to, int style);

    QGraphicsScene& m_scene;
    const VeskoPlanItemProvider& m_items;
    FixtureOrderEditor& m_editor;
    QMetaObject::Connection m_following;
    std::vector<std::unique_ptr<FixtureOrderNodeItem>> m_markers;
    std::vector<std::unique_ptr<FixtureOrderNodeItem>> m_stepNodes;
    std::vector<std::unique_ptr<FixtureOrderLineItem>> m_lines;
};
