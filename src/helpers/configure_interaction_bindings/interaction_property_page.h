#pragma once

// The page that chooses the kind of property for one end of a binding (a push
// button, a space's active scene ...); a click emits its QUuid.

#include "helpers/configure_interaction_bindings/interaction_property_list_page.h"

#include <QUuid>

class InteractionPropertyPage : public InteractionPropertyListPage
{
    Q_OBJECT

public:
    InteractionPropertyPage(HelperWidget& helper, InteractionBindingEditor& editor,
                            InteractionBindingEditorModels& models);

signals:
    void propertyActivated(const QUuid& value);

protected:
    QString pageTitle() const override;
    void onValueActivated(const QVariant& value) override;
};
