/*
 * Builds what the pages choosing one end of a binding share: the waypoint strip, the sorted cards
 * and the way an activation takes. A row's value passes from the source model through the sort
 * model to the activated signal, and from there to the subclass's onValueActivated. A change of
 * accessor moves the outline in the strip and renews the title.
 */
#include "helpers/configure_interaction_bindings/interaction_property_list_page.h"

#include "helpers/configure_interaction_bindings/interaction_binding_editor_models.h"
#include "helpers/configure_interaction_bindings/interaction_binding_waypoint_widget.h"
#include "model/interfaces/interaction_properties.h"
#include "models/natural_order_sort_model.h"
#include "style/vesko_item_delegate.h"

InteractionPropertyListPage::InteractionPropertyListPage(HelperWidget& helper, InteractionBindingEditor& editor,
                                                         InteractionBindingEditorModels& models,
                                                         QAbstractItemModel& model, int valueRole)
    : HelperListPage(helper)
    , m_models(models)
{
    m_waypoints = new InteractionBindingWaypointWidget(editor, this);
    insertWidget(0, m_waypoints);
    m_sort = new NaturalOrderSortModel(this);
    // The sort model refers to the source model without owning it.
    m_sort->setSourceModel(&model);
    m_sort->setDynamicSortFilter(true);
    m_sort->sort(0, Qt::AscendingOrder);
    setModel(m_sort);
    setActivationRole(valueRole);
    setTakenByKeys();
    auto* delegate = new VeskoItemDelegate(this);
    delegate->cardTemplate.flags |= CardStyle::HasDisclosureArrow;
    setItemDelegate(delegate);
    // onValueActivated is pure virtual here, so it must not be called during construction; the
    // lambda calls it only on an activation, when the subclass is complete.
    connect(this, &HelperItemViewPage::activated, this, [this](const QVariant& value) { onValueActivated(value); });
    connect(&models, &InteractionBindingEditorModels::accessorChanged, this,
            &InteractionPropertyListPage::followAccessor);
    // The title comes with the first polish: the subclass is not built yet.
    m_waypoints->setCurrentWaypoint(models.accessor() == InteractionPropertyAccessor::Output
                                        ? InteractionBindingWaypointWidget::Output
                                        : InteractionBindingWaypointWidget::Input);
}

void InteractionPropertyListPage::followAccessor(InteractionPropertyAccessor accessor)
{
    m_waypoints->setCurrentWaypoint(accessor == InteractionPropertyAccessor::Output
                                        ? InteractionBindingWaypointWidget::Output
                                        : InteractionBindingWaypointWidget::Input);
    // The title can depend on the end: for a property without wording of its own, providerTitle
    // changes from "Select an input" to "Select an output".
    retranslate();
}

void InteractionPropertyListPage::retranslate()
{
    setTitle(pageTitle());
}

// Properties with their own wording are tested first, and the end matters only for the rest.
// DigitalOutput therefore gives "Select an output port" whatever the accessor is.
QString InteractionPropertyListPage::providerTitle() const
{
    namespace P = InteractionProperties;
    const QUuid& property = m_models.propertyId();
    if (property == P::ActiveScene || property == P::IntensityMaster)
        return tr("Select a space");
    if (property == P::ActiveTag)
        return tr("Select a tag set");
    if (property == P::AnalogInput || property == P::DigitalInput)
        return tr("Select an input port");
    if (property == P::DigitalOutput)
        return tr("Select an output port");
    return m_models.accessor() == InteractionPropertyAccessor::Output ? tr("Select an output") : tr("Select an input");
}
