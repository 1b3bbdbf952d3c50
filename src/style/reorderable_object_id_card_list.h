#pragma once

// A list of object identifiers as cards that the user reorders by dragging;
// each move is reported with the whole new order.

#include "pellin_widgets/reorderable_widget_container.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class ReorderableObjectIdCardList : public ReorderableWidgetContainer
{
    Q_OBJECT

public:
    using NameFunction = std::function<QString(std::int32_t)>;

    explicit ReorderableObjectIdCardList(QWidget* parent = nullptr);
    ~ReorderableObjectIdCardList() override;

    // The same list as shown keeps its cards; another one replaces them. No
    // signal either way. The naming function must be set.
    void setIds(const std::vector<std::int32_t>& ids, const NameFunction& name);
    const std::vector<std::int32_t>& ids() const { return m_ids; }
    void moveId(int oldIndex, int newIndex);

signals:
    void idsChanged(std::vector<std::int32_t> ids);

private:
    std::vector<std::int32_t> m_ids;
};
