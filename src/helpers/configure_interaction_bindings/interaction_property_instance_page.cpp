/*
 * Puts the instance model into the shared list page and passes an activated row on as a typed key.
 * The title comes from providerTitle, which depends on both the end and the property.
 */
#include "helpers/configure_interaction_bindings/interaction_property_instance_page.h"

#include "helpers/configure_interaction_bindings/interaction_binding_editor_models.h"
#include "helpers/configure_interaction_bindings/interaction_property_instance_model.h"

InteractionPropertyInstancePage::InteractionPropertyInstancePage(HelperWidget& helper, InteractionBindingEditor& editor,
                                                                 InteractionBindingEditorModels& models)
    : InteractionPropertyListPage(helper, editor, models, *models.instanceModel(),
                                  InteractionPropertyInstanceModel::KeyRole)
{
    setObjectName(QStringLiteral("interactionPropertyInstancePage"));
    // The base page renews the title when the end changes; a change of property needs this
    // connection of its own.
    connect(&models, &InteractionBindingEditorModels::propertyIdChanged, this,
            &InteractionPropertyInstancePage::retranslate);
}

QString InteractionPropertyInstancePage::pageTitle() const
{
    return providerTitle();
}

void InteractionPropertyInstancePage::onValueActivated(const QVariant& value)
{
    // The signal goes out in either case, so receivers have to expect the unset key.
    emit propertyProviderActivated(value.canConvert<InteractionPropertyKey>() ? value.value<InteractionPropertyKey>()
                                                                              : InteractionPropertyKey());
}
