#pragma once

// The page that chooses which object offers the chosen kind of property (the
// controller, a space, a tag set ...); a click emits the provider, (0, 0)
// for a value that is not one.

#include "helpers/configure_interaction_bindings/interaction_property_list_page.h"

class InteractionPropertyProviderPage : public InteractionPropertyListPage
{
    Q_OBJECT

public:
    InteractionPropertyProviderPage(HelperWidget& helper, InteractionBindingEditor& editor,
                                    InteractionBindingEditorModels& models);

signals:
    void propertyProviderActivated(const InteractionPropertyProvider& value);

protected:
    QString pageTitle() const override;
    void onValueActivated(const QVariant& value) override;
};
