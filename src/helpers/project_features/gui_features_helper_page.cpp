/*
 * Connects the features panel with the project in both directions. The stored features fill the
 * panel when the page is built, and a switch the user flips comes back as a signal and becomes a
 * command on the undo framework. The project stays the authority: when the framework refuses a
 * command, the panel is filled from the stored state again.
 */
#include "helpers/project_features/gui_features_helper_page.h"

#include "appengine/services/undo_framework.h"
#include "archive/typed_access.h"
#include "commands/edit_gui_features_command.h"
#include "helpers/helper_widget.h"
#include "helpers/project_features/gui_features_widget_config.h"
#include "widgets/project/gui_features_widget.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>

GuiFeaturesHelperPage::GuiFeaturesHelperPage(HelperWidget& helper, GuiFeaturesManager& features,
                                             UndoFramework& undo)
    : HelperPage(helper)
    , m_undo(undo)
{
    m_widget = new GuiFeaturesWidget(features, std::make_unique<GuiFeaturesWidgetConfig>());
    m_widget->setObjectName(QStringLiteral("guiFeaturesWidget"));
    if (QLayout* grid = m_widget->layout())
        grid->setContentsMargins(0, 0, 0, 0);
    connect(m_widget, &GuiFeaturesWidget::featureStateChanged, this, &GuiFeaturesHelperPage::onFeatureStateChanged);
    // Without a stored features object the panel keeps the states it was built with.
    if (const auto stored = Archive::findObject<GuiFeatures>(2))
        m_widget->updateStates(*stored);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setContentsMargins(0, 0, 0, 0);
    scroll->setWidgetResizable(true);
    // The panel was created without a parent; the scroll area takes ownership of it here.
    scroll->setWidget(m_widget);
    // The keys stop on the scrolled area before its switches.
    scroll->setAccessibleName(tr("Program features"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

void GuiFeaturesHelperPage::onFeatureStateChanged(GuiFeature feature, GuiFeatures::State state)
{
    std::unique_ptr<EditGuiFeaturesCommand> command = std::make_unique<EditGuiFeaturesCommand>(feature, state);
    if (!m_undo.push(command)) {
        // Refused (nothing to change): show the stored state again.
        if (const auto stored = Archive::findObject<GuiFeatures>(2))
            m_widget->updateStates(*stored);
    }
}
