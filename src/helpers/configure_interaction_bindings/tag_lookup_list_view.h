#pragma once

// The numbered list of a tag mapping.

#include "helpers/configure_interaction_bindings/tag_lookup_item_delegate.h"
#include "helpers/configure_interaction_bindings/transform_lookup_list_view.h"

class TagLookupListView : public TransformLookupListView
{
    Q_OBJECT

public:
    explicit TagLookupListView(QWidget* parent = nullptr)
        : TransformLookupListView(new TagLookupItemDelegate, parent)
    {
    }
};
