#include "helpers/configure_interaction_bindings/configure_interaction_bindings_helper.h"

#include "archive/access.h"
#include "helpers/configure_interaction_bindings/interaction_binding_summary_page.h"
#include "helpers/configure_interaction_bindings/interaction_bindings_list_page.h"
#include "helpers/configure_interaction_bindings/interaction_property_instance_page.h"
#include "helpers/configure_interaction_bindings/interaction_property_page.h"
#include "helpers/configure_interaction_bindings/interaction_property_provider_page.h"
#include "helpers/configure_interaction_bindings/interaction_transform_properties_page.h"
#include "helpers/helper_undo_manager.h"
#include "interactions/interaction_transform_library.h"
#include "interactions/interaction_transform_library_sort_filter_model.h"
#include "model/interfaces/interaction_binding.h"
#include "model/interfaces/interaction_transform_definition.h"

namespace {

HelperNavigationMask navigationMask(unsigned bits)
{
    return HelperNavigationMask::fromInt(bits);
}

constexpr unsigned FinishCancel = 12;
constexpr unsigned BackOnly = 1;

} // namespace

ConfigureInteractionBindingsHelper::ConfigureInteractionBindingsHelper(
    const InteractionBindingsHelperServices& services, QWidget* parent)
    : HelperWidget(std::make_unique<HelperUndoManager>(services.undo), parent)
    , m_editor(services)
    , m_models(services.gpio)
{
    setObjectName(QStringLiteral("configureInteractionBindingsHelper"));
    setContentFraction(1.0);
    createBindingsListPage();
    createBindingSummaryPage();
    createPropertyPage();
    createPropertyProviderPage();
    createPropertyInstancePage();
    createTransformPage();
    createEditTransformPage();
    connect(&m_editor, &InteractionBindingEditor::editStarted, this, [this] { goToPage(BindingSummary); });
    connect(&m_editor, &InteractionBindingEditor::error, this,
            [this](const QString& message) { showNotice(message, QString(), tr("Ok")); });
    goToPage(BindingsList);
    retranslate();
}

ConfigureInteractionBindingsHelper::~ConfigureInteractionBindingsHelper() = default;

void ConfigureInteractionBindingsHelper::retranslate()
{
    setWindowTitle(tr("Configure Interactions"));
    setTitle(tr("Configure Interactions"));
    undoManager()->text = tr("Configure Interactions");
    HelperWidget::retranslate();
}

QSize ConfigureInteractionBindingsHelper::contentSizeHint() const
{
    return QSize(720, 640);
}

bool ConfigureInteractionBindingsHelper::start()
{
    return Archive::getCurrentDatabase() != Archive::NO_ID
           && Archive::getArray(InteractionBinding::_getArrayId()) != nullptr;
}

void ConfigureInteractionBindingsHelper::createBindingsListPage()
{
    m_list = new InteractionBindingsListPage(*this, m_editor);
    addPage(BindingsList, m_list);
    m_list->setButtonMask(navigationMask(FinishCancel));
    m_list->setCancelHandler([this] { return !undoManager()->canUndo() || confirmDiscardChanges(); });
}

void ConfigureInteractionBindingsHelper::createBindingSummaryPage()
{
    m_summary = new InteractionBindingSummaryPage(*this, m_editor);
    addPage(BindingSummary, m_summary);
    m_summary->setButtonMask(navigationMask(FinishCancel));
    connect(m_summary, &InteractionBindingSummaryPage::sourceClicked, this,
            [this] { chooseEnd(InteractionPropertyAccessor::Input); });
    connect(m_summary, &InteractionBindingSummaryPage::sinkClicked, this,
            [this] { chooseEnd(InteractionPropertyAccessor::Output); });
    connect(m_summary, &InteractionBindingSummaryPage::transformClicked, this, [this] { goToPage(Transform); });
    connect(m_summary, &InteractionBindingSummaryPage::editTransformClicked, this, [this] { goToPage(EditTransform); });
    connect(m_summary, &InteractionBindingSummaryPage::deleteTransformClicked, this,
            [this] { m_editor.setTransform(nullptr); });
    m_summary->setFinishHandler([this] {
        // A binding the project refused stays on the summary; the editor
        // has told why.
        if (m_editor.commit())
            goBackToPage(BindingsList);
        return false;
    });
    m_summary->setCancelHandler([this] {
        if (!m_editor.isModified() || confirmDiscardChanges()) {
            m_editor.reset();
            goBackToPage(BindingsList);
        }
        return false;
    });
}

void ConfigureInteractionBindingsHelper::chooseEnd(InteractionPropertyAccessor accessor)
{
    m_models.setAccessor(accessor);
    goToPage(Property);
}

void ConfigureInteractionBindingsHelper::createPropertyPage()
{
    m_property = new InteractionPropertyPage(*this, m_editor, m_models);
    addPage(Property, m_property);
    m_property->setButtonMask(navigationMask(BackOnly));
    connect(m_property, &InteractionPropertyPage::propertyActivated, this,
            &ConfigureInteractionBindingsHelper::onPropertyActivated);
}

void ConfigureInteractionBindingsHelper::createPropertyProviderPage()
{
    m_provider = new InteractionPropertyProviderPage(*this, m_editor, m_models);
    addPage(PropertyProvider, m_provider);
    m_provider->setButtonMask(navigationMask(BackOnly));
    connect(m_provider, &InteractionPropertyProviderPage::propertyProviderActivated, this,
            &ConfigureInteractionBindingsHelper::onPropertyProviderActivated);
}

void ConfigureInteractionBindingsHelper::createPropertyInstancePage()
{
    m_instance = new InteractionPropertyInstancePage(*this, m_editor, m_models);
    addPage(PropertyInstance, m_instance);
    m_instance->setButtonMask(navigationMask(BackOnly));
    connect(m_instance, &InteractionPropertyInstancePage::propertyProviderActivated, this,
            &ConfigureInteractionBindingsHelper::onPropertyKeyActivated);
}

void ConfigureInteractionBindingsHelper::createTransformPage()
{
    m_transform = new InteractionTransformPage(*this, m_editor);
    addPage(Transform, m_transform);
    m_transform->setButtonMask(navigationMask(BackOnly));
    m_transform->setModel(m_editor.transformLibraryModel());
    connect(m_transform, &InteractionTransformPage::transformActivated, this,
            &ConfigureInteractionBindingsHelper::onTransformActivated);
}

void ConfigureInteractionBindingsHelper::createEditTransformPage()
{
    m_editTransform = new InteractionTransformPropertiesPage(*this, m_editor);
    addPage(EditTransform, m_editTransform);
    m_editTransform->setButtonMask(navigationMask(FinishCancel));
    // Finish commits the working copy and Cancel drops it, as the page is
    // left with that reason.
    const auto backToSummary = [this] {
        goBackToPage(BindingSummary);
        return false;
    };
    m_editTransform->setFinishHandler(backToSummary);
    m_editTransform->setCancelHandler(backToSummary);
}

void ConfigureInteractionBindingsHelper::onPropertyActivated(const QUuid& propertyId)
{
    m_models.setPropertyId(propertyId);
    m_models.setProvider({0, 0});
    if (const auto key = m_models.singleInstance()) {
        applyPropertyKey(*key);
        goBackToPage(BindingSummary);
    } else if (const auto provider = m_models.singleProvider()) {
        onPropertyProviderActivated(*provider);
    } else {
        goToPage(PropertyProvider);
    }
}

void ConfigureInteractionBindingsHelper::onPropertyProviderActivated(const InteractionPropertyProvider& provider)
{
    m_models.setProvider(provider);
    if (const auto key = m_models.singleInstance()) {
        applyPropertyKey(*key);
        goBackToPage(BindingSummary);
    } else {
        goToPage(PropertyInstance);
    }
}

void ConfigureInteractionBindingsHelper::onPropertyKeyActivated(const InteractionPropertyKey& key)
{
    applyPropertyKey(key);
    goBackToPage(BindingSummary);
}

void ConfigureInteractionBindingsHelper::applyPropertyKey(const InteractionPropertyKey& key)
{
    if (m_models.accessor() == InteractionPropertyAccessor::Output)
        m_editor.setSink(key);
    else
        m_editor.setSource(key);
}

void ConfigureInteractionBindingsHelper::onTransformActivated(InteractionTransformId id)
{
    const InteractionTransformLibrary& library = m_editor.services().transforms;
    m_editor.setTransform(id < library.size() ? library.createDefinition(std::size_t(id)) : nullptr);
    // Only a kind that exists has settings to edit.
    if (m_editor.binding().getTransform())
        goToPage(EditTransform);
}
