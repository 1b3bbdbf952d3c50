#pragma once

// The shared form of the three pages that choose one end of a binding (the
// kind of property, the object that offers it, the one instance): the
// waypoint strip above a list of cards with chevrons, sorted by their texts
// in natural order, whose click (or Return, keypad Enter, Space or Right on
// the focused card) carries the row's value. The strip outlines
// Input or Output by the end being chosen; the title follows the end and the
// property.

#include "helpers/configure_interaction_bindings/interaction_property_accessor.h"
#include "helpers/helper_list_page.h"

class InteractionBindingEditor;
class InteractionBindingEditorModels;
class InteractionBindingWaypointWidget;
class NaturalOrderSortModel;
class QAbstractItemModel;

class InteractionPropertyListPage : public HelperListPage
{
    Q_OBJECT

public:
    void retranslate() override;

    InteractionBindingWaypointWidget* waypoints() const { return m_waypoints; }
    NaturalOrderSortModel* sortModel() const { return m_sort; }

protected:
    // The list shows `model`; a click carries its data in `valueRole`.
    InteractionPropertyListPage(HelperWidget& helper, InteractionBindingEditor& editor,
                                InteractionBindingEditorModels& models, QAbstractItemModel& model, int valueRole);

    virtual QString pageTitle() const = 0;
    // What the activated value is taken for; the subclass emits its signal.
    virtual void onValueActivated(const QVariant& value) = 0;

    InteractionBindingEditorModels& models() const { return m_models; }
    // The title of the provider and instance pages for the current property.
    QString providerTitle() const;

private:
    void followAccessor(InteractionPropertyAccessor accessor);

    InteractionBindingEditorModels& m_models;
    InteractionBindingWaypointWidget* m_waypoints = nullptr;
    NaturalOrderSortModel* m_sort = nullptr;
};
