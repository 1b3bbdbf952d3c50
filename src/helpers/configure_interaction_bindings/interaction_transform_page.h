#pragma once

// The page that picks the kind of transform for the binding being edited:
// the kinds whose value types fit the chosen input and output, each with its
// name and description. A click (or Return, keypad Enter, Space or Right on
// the focused card) emits the kind's position in the transform
// library; a value that is not a position gives 0.

#include "helpers/helper_list_page.h"

#include <cstdint>

class InteractionBindingEditor;
class InteractionBindingWaypointWidget;

using InteractionTransformId = std::uint64_t;

class InteractionTransformPage : public HelperListPage
{
    Q_OBJECT

public:
    InteractionTransformPage(HelperWidget& helper, InteractionBindingEditor& editor);
    ~InteractionTransformPage() override;

    void retranslate() override;
    InteractionBindingWaypointWidget* waypoints() const { return m_waypoints; }

    // The position a list value stands for; 0 when it is none.
    static InteractionTransformId transformIdOf(const QVariant& value);

signals:
    void transformActivated(InteractionTransformId id);

private:
    InteractionBindingWaypointWidget* m_waypoints = nullptr;
};
