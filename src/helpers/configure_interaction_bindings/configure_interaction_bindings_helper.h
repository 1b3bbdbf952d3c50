#pragma once

// "Configure Interactions": the step-by-step dialog in which the user lists,
// creates, edits and deletes the project's interaction bindings. The list
// page leads to a binding's summary, from which the input and the output are
// chosen (kind of property, then the object and the instance when there are
// several) and a transform that fits their value types. Each binding created,
// changed or deleted is one command on the helper's own undo stack: Finish on
// the list makes them one undo step named after the helper, Cancel reverts
// them (asking first when there is something to lose). Finish on the summary
// saves the binding and returns to the list; a binding the project refuses
// keeps the summary open with a notice of the reason.

#include "helpers/configure_interaction_bindings/interaction_binding_editor.h"
#include "helpers/configure_interaction_bindings/interaction_binding_editor_models.h"
#include "helpers/configure_interaction_bindings/interaction_property_accessor.h"
#include "helpers/configure_interaction_bindings/interaction_transform_page.h"
#include "helpers/helper_widget.h"

#include <QUuid>

class InteractionBindingSummaryPage;
class InteractionBindingsListPage;
class InteractionPropertyInstancePage;
class InteractionPropertyPage;
class InteractionPropertyProviderPage;
class InteractionTransformPropertiesPage;

class ConfigureInteractionBindingsHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum PageId : HelperPageId {
        BindingsList = 0,
        BindingSummary = 1,
        Property = 2,
        PropertyProvider = 3,
        PropertyInstance = 4,
        Transform = 5,
        EditTransform = 6,
    };

    explicit ConfigureInteractionBindingsHelper(const InteractionBindingsHelperServices& services,
                                                QWidget* parent = nullptr);
    ~ConfigureInteractionBindingsHelper() override;

    void retranslate() override;
    QSize contentSizeHint() const override;
    // Refused without an open project.
    bool start() override;
    // The list page's cancel handler has asked already.
    bool canCancel() override { return true; }

    InteractionBindingEditor& editor() { return m_editor; }
    InteractionBindingEditorModels& models() { return m_models; }
    InteractionBindingsListPage* listPage() const { return m_list; }
    InteractionBindingSummaryPage* summaryPage() const { return m_summary; }
    InteractionPropertyPage* propertyPage() const { return m_property; }
    InteractionPropertyProviderPage* providerPage() const { return m_provider; }
    InteractionPropertyInstancePage* instancePage() const { return m_instance; }
    InteractionTransformPage* transformPage() const { return m_transform; }
    InteractionTransformPropertiesPage* editTransformPage() const { return m_editTransform; }

    void onPropertyActivated(const QUuid& propertyId);
    void onPropertyProviderActivated(const InteractionPropertyProvider& provider);
    void onPropertyKeyActivated(const InteractionPropertyKey& key);
    void onTransformActivated(InteractionTransformId id);

private:
    void createBindingsListPage();
    void createBindingSummaryPage();
    void createPropertyPage();
    void createPropertyProviderPage();
    void createPropertyInstancePage();
    void createTransformPage();
    void createEditTransformPage();
    void applyPropertyKey(const InteractionPropertyKey& key);
    void chooseEnd(InteractionPropertyAccessor accessor);

    InteractionBindingEditor m_editor;
    InteractionBindingEditorModels m_models;
    InteractionBindingsListPage* m_list = nullptr;
    InteractionBindingSummaryPage* m_summary = nullptr;
    InteractionPropertyPage* m_property = nullptr;
    InteractionPropertyProviderPage* m_provider = nullptr;
    InteractionPropertyInstancePage* m_instance = nullptr;
    InteractionTransformPage* m_transform = nullptr;
    InteractionTransformPropertiesPage* m_editTransform = nullptr;
};
