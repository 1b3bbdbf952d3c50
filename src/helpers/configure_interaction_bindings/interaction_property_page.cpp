/*
 * Puts the model of property kinds into the shared list page and passes the chosen kind on as a
 * QUuid. The title depends only on the end, which the base page already follows, so no further
 * connection is needed.
 */
#include "helpers/configure_interaction_bindings/interaction_property_page.h"

#include "helpers/configure_interaction_bindings/interaction_binding_editor_models.h"
#include "helpers/configure_interaction_bindings/interaction_property_model.h"

InteractionPropertyPage::InteractionPropertyPage(HelperWidget& helper, InteractionBindingEditor& editor,
                                                 InteractionBindingEditorModels& models)
    : InteractionPropertyListPage(helper, editor, models, *models.propertyModel(),
                                  InteractionPropertyModel::PropertyIdRole)
{
    setObjectName(QStringLiteral("interactionPropertyPage"));
}

QString InteractionPropertyPage::pageTitle() const
{
    return models().accessor() == InteractionPropertyAccessor::Output ? tr("Select an output type")
                                                                      : tr("Select an input type");
}

void InteractionPropertyPage::onValueActivated(const QVariant& value)
{
    // A value that cannot be read as a QUuid becomes the null one and is still emitted.
    emit propertyActivated(value.toUuid());
}
