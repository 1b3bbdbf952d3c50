/*
 * Lists the transform kinds under the waypoint strip and passes the activated row on as a number.
 * The base page reports a row's value in the activation role, here the position, and
 * transformIdOf() converts it before the signal goes out.
 */
#include "helpers/configure_interaction_bindings/interaction_transform_page.h"

#include "helpers/configure_interaction_bindings/interaction_binding_waypoint_widget.h"
#include "helpers/configure_interaction_bindings/interaction_transform_item_delegate.h"
#include "interactions/interaction_transform_library_model.h"

InteractionTransformPage::InteractionTransformPage(HelperWidget& helper, InteractionBindingEditor& editor)
    : HelperListPage(helper)
{
    setObjectName(QStringLiteral("interactionTransformPage"));
    m_waypoints = new InteractionBindingWaypointWidget(editor, this);
    m_waypoints->setCurrentWaypoint(InteractionBindingWaypointWidget::Properties);
    insertWidget(0, m_waypoints);
    setActivationRole(InteractionTransformLibraryModel::PositionRole);
    setTakenByKeys();
    setItemDelegate(new InteractionTransformItemDelegate(this));
    connect(this, &HelperItemViewPage::activated, this,
            [this](const QVariant& value) { emit transformActivated(transformIdOf(value)); });
}

InteractionTransformPage::~InteractionTransformPage() = default;

InteractionTransformId InteractionTransformPage::transformIdOf(const QVariant& value)
{
    bool ok = false;
    const qulonglong id = value.toULongLong(&ok);
    // The flag separates a failed conversion from a number: the text "7" gives 7, while "abc"
    // gives 0. A stored 0 cannot be told from a failure.
    return ok ? InteractionTransformId(id) : 0;
}

void InteractionTransformPage::retranslate()
{
    setTitle(tr("Select an option"));
}
