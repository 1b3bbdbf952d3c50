/*
 * Runs the shared list page on the provider model that the constructor passes to the base,
 * together with the role to read from it, and turns the value of an activated row into a typed
 * provider signal.
 */
#include "helpers/configure_interaction_bindings/interaction_property_provider_page.h"

#include "helpers/configure_interaction_bindings/interaction_binding_editor_models.h"
#include "helpers/configure_interaction_bindings/interaction_property_provider_model.h"

InteractionPropertyProviderPage::InteractionPropertyProviderPage(HelperWidget& helper, InteractionBindingEditor& editor,
                                                                 InteractionBindingEditorModels& models)
    : InteractionPropertyListPage(helper, editor, models, *models.providerModel(),
                                  InteractionPropertyProviderModel::ProviderRole)
{
    setObjectName(QStringLiteral("interactionPropertyProviderPage"));
    connect(&models, &InteractionBindingEditorModels::propertyIdChanged, this,
            &InteractionPropertyProviderPage::retranslate);
}

QString InteractionPropertyProviderPage::pageTitle() const
{
    return providerTitle();
}

void InteractionPropertyProviderPage::onValueActivated(const QVariant& value)
{
    // The fallback spells out both fields, so the result does not rest on what value()
    // default-constructs when a conversion fails.
    emit propertyProviderActivated(value.canConvert<InteractionPropertyProvider>()
                                       ? value.value<InteractionPropertyProvider>()
                                       : InteractionPropertyProvider{0, 0});
}
