#pragma once

// The page that chooses one instance of the chosen property of the chosen
// object (an input port, a group); a click emits its key, the unset key for
// a value that is not one.

#include "helpers/configure_interaction_bindings/interaction_property_list_page.h"
#include "model/interfaces/interaction_property_key.h"

class InteractionPropertyInstancePage : public InteractionPropertyListPage
{
    Q_OBJECT

public:
    InteractionPropertyInstancePage(HelperWidget& helper, InteractionBindingEditor& editor,
                                    InteractionBindingEditorModels& models);

signals:
    void propertyProviderActivated(const InteractionPropertyKey& value);

protected:
    QString pageTitle() const override;
    void onValueActivated(const QVariant& value) override;
};
