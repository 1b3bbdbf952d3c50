/*
 * Gives the numbered list its scene delegate, so that clearing a slot is described in terms of
 * scenes.
 */
#pragma once

// The numbered list of a scene mapping.

#include "helpers/configure_interaction_bindings/scene_lookup_item_delegate.h"
#include "helpers/configure_interaction_bindings/transform_lookup_list_view.h"

class SceneLookupListView : public TransformLookupListView
{
    Q_OBJECT

public:
    // The delegate is created before the base view exists, so it gets no parent at this point.
    explicit SceneLookupListView(QWidget* parent = nullptr)
        : TransformLookupListView(new SceneLookupItemDelegate, parent)
    {
    }
};
