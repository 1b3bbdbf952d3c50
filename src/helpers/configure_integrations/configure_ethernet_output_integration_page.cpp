/*
 * Puts two editors, one for the scenes' messages and one for the device, behind a segmented
 * control. The editor objects take the undo framework, the widgets in the stack present them, and
 * the page's own undo manager decides whether it can finish. The segment values double as stack
 * indexes, so that a change of segment can drive the stack directly. Each activation chooses the
 * opening segment from the device address and rebuilds the mapping.
 */
#include "helpers/configure_integrations/configure_ethernet_output_integration_page.h"

#include "helpers/configure_integrations/ethernet_output_integration_device_editor_widget.h"
#include "helpers/configure_integrations/ethernet_output_integration_scene_mapping_editor.h"
#include "helpers/configure_integrations/ethernet_output_integration_scene_mapping_widget.h"
#include "helpers/helper_undo_manager.h"
#include "helpers/helper_widget.h"
#include "property_models/ethernet_output_integration_device_editor.h"
#include "style/vesko_segmented_control.h"
#include "style/vesko_title_label.h"

#include <QLabel>
#include <QStackedWidget>
#include <QUndoStack>
#include <QVBoxLayout>

#include <memory>

ConfigureEthernetOutputIntegrationPage::ConfigureEthernetOutputIntegrationPage(UndoFramework& undo,
                                                                               const SpaceMetaData& spaces,
                                                                               HelperWidget& helper)
    : HelperPage(std::make_unique<HelperUndoManager>(undo), helper)
{
    setObjectName(QStringLiteral("ethernetOutputPage"));
    m_mappingEditor = new EthernetOutputIntegrationSceneMappingEditor(undo, spaces, this);
    m_deviceEditor = new EthernetOutputIntegrationDeviceEditor(undo, this);
    // Both widgets are built on their editors, which therefore have to be created first.
    m_mapping = new EthernetOutputIntegrationSceneMappingWidget(m_mappingEditor);
    m_title = new VeskoTitleLabel(this);
    m_runsOn = new QLabel(this);
    m_runsOn->setObjectName(QStringLiteral("runsOn"));
    m_runsOn->setWordWrap(true);
    m_segments = new VeskoSegmentedControl(this);
    m_segments->setObjectName(QStringLiteral("ethernetOutputSegments"));
    // Added without text; retranslate, called at the end of the constructor, fills it in.
    m_segments->addSegment(QString(), SceneMapping);
    m_segments->addSegment(QString(), DeviceConfiguration);
    m_device = new EthernetOutputIntegrationDeviceEditorWidget(m_deviceEditor);
    m_device->setObjectName(QStringLiteral("deviceConfiguration"));
    m_stack = new QStackedWidget(this);
    // The order has to match the Segment values: the mapping lands at index 0 and the device at 1.
    // Swapped, each segment would show the other's widget.
    m_stack->addWidget(m_mapping);
    m_stack->addWidget(m_device);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_runsOn);
    layout->addItem(createSpacer());
    layout->addWidget(m_segments, 0, Qt::AlignHCenter);
    layout->addWidget(m_stack, 1);
    setFocusProxy(m_device);
    connect(m_segments, &VeskoSegmentedControl::currentIndexChanged, m_stack, &QStackedWidget::setCurrentIndex);
    // Lets the finish button follow each edit and each undo.
    connect(&undoManager()->stack(), &QUndoStack::indexChanged, this, &HelperPage::validityChanged);
    retranslate();
}

void ConfigureEthernetOutputIntegrationPage::retranslate()
{
    m_title->setText(tr("Configure the Ethernet Output integration"));
    m_runsOn->setText(tr("Ethernet Output runs on the controller: once the project is uploaded, the controller sends "
                         "a scene's message to the device each time it recalls the scene. This computer sends "
                         "nothing, neither while simulating nor with live output on."));
    m_segments->setAccessibleName(tr("Ethernet Output settings shown"));
    m_segments->setSegmentText(SceneMapping, tr("Scene mapping"));
    m_segments->setSegmentText(DeviceConfiguration, tr("Device configuration"));
}

bool ConfigureEthernetOutputIntegrationPage::isComplete() const
{
    return undoManager()->canUndo();
}

void ConfigureEthernetOutputIntegrationPage::onActivated()
{
    // An invalid value also converts to 0, so it counts as no address and opens the device
    // segment.
    const bool hasAddress = m_deviceEditor->value(EthernetOutputIntegrationDeviceEditor::IpAddress).toUInt() != 0;
    m_segments->setCurrentIndex(hasAddress ? SceneMapping : DeviceConfiguration);
    // Set explicitly, so that the stack is right even if the segment did not change and nothing
    // was signalled.
    m_stack->setCurrentIndex(m_segments->currentIndex());
    m_mapping->rebuild();
}

// Finish is refused without edits, and Cancel asks only when there are some.
bool ConfigureEthernetOutputIntegrationPage::canLeave(HelperLeaveReason reason)
{
    const bool edited = undoManager()->canUndo();
    switch (reason) {
    case HelperLeaveReason::Finish: return edited;
    case HelperLeaveReason::Cancel: return !edited || confirmDiscardChanges();
    default: return true;
    }
}
