#pragma once

// The properties panel's view of the project's controller, a status board
// rather than an editor. Top to bottom: whether a unit is assigned and
// online (with "Change controller..."); how it is linked to a remote site
// (with "Add to Remote Site..."); whether its firmware differs from the one
// this program needs, only for a unit on the local network (with "Reload
// firmware..."); which project it runs (with "Upload project..." unless it
// runs this one); whether it holds overrides for this project (with
// "Download and apply..."); a grid of its capacity, firmware and address;
// "Configure inputs...". Warnings are drawn in the style's Negative colour.
// Its tool bar: "Beacon", "Upload project...", "Reload firmware...",
// "Configure controller...", "View log..." and "View web interface" at the
// left; "Configure remote site...", "Log in..." and the log-out menu at the
// right. Every value, flag and action comes from the controller property
// model; the view writes nothing.

#include <utility>

#include <QString>

#include "pellin_widgets/property/abstract_property_widget.h"
#include "pellin_widgets/translatable_widget.h"
#include "widgets/properties_view.h"

class QGridLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;
class SoftwareVersion;

class ControllerPropertyWidget : public PropertiesView<TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>>
{
    Q_OBJECT

public:
    explicit ControllerPropertyWidget(AbstractPropertyModel* model, QWidget* parent = nullptr);
    ~ControllerPropertyWidget() override;

    void retranslate() override;
    void updateValue(unsigned propertyId, const QVariant& value) override;
    void updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags) override;

    // The controller product's name in the sentences ("No %1 is assigned to
    // the project."); the edition's controller name by default.
    void setProductName(const QString& name);
    // A further section below the controller's own, above the closing stretch.
    void addTrailingSection(QWidget* section);

    // The value label of a detail (capacity, firmware, IP address); null for
    // other ids.
    QLabel* field(unsigned propertyId) const;
    // The caption beside a detail's value; null for other ids.
    QLabel* caption(unsigned propertyId) const;
    QLabel* statusLabel() const { return m_status; }
    // The connection ("● Connected", "✕ Connection lost"...); hidden without a controller.
    QLabel* connectionLabel() const { return m_connection; }
    QLabel* securityLabel() const { return m_security; }
    QLabel* remoteSiteLabel() const { return m_remoteSite; }
    QLabel* firmwareLabel() const { return m_firmware; }
    QLabel* projectLabel() const { return m_project; }
    QLabel* overridesLabel() const { return m_overrides; }
    QWidget* remoteSiteSection() const { return m_remoteSiteSection; }
    QWidget* firmwareSection() const { return m_firmwareSection; }
    QWidget* projectSection() const { return m_projectSection; }
    QWidget* overridesSection() const { return m_overridesSection; }
    QWidget* detailsSection() const { return m_detailsSection; }
    QToolButton* changeControllerButton() const { return m_change; }
    QToolButton* addToRemoteSiteButton() const { return m_addToRemoteSite; }
    QToolButton* reloadFirmwareButton() const { return m_reloadFirmware; }
    QToolButton* uploadProjectButton() const { return m_uploadProject; }
    QToolButton* downloadOverridesButton() const { return m_downloadOverrides; }
    QToolButton* inputsButton() const { return m_inputs; }
    // The firmware this program needs; any other (of all four parts) differs.
    static bool isMatchingFirmware(const SoftwareVersion& version);

protected:
    void modelChanged(AbstractPropertyModel* oldModel, AbstractPropertyModel* newModel) override;

private:
    QWidget* addSection(const char* name);
    QLabel* addSentence(QWidget* section, const char* name);
    QToolButton* addButton(QWidget* section, int actionId, const char* name);
    static void addSeparator(QWidget* section);
    void buildDetails();
    std::pair<QLabel*, QLabel*> addDetail(int row, unsigned propertyId);
    void addToolBarActions();
    QString value(unsigned propertyId) const;
    void refreshStatus();
    void refreshRemoteSite();
    void refreshFirmware();
    void refreshProject();
    void refreshDetail(unsigned propertyId, AbstractPropertyModel::Flags flags);

    QString m_productName;
    QVBoxLayout* m_column = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_connection = nullptr;
    QLabel* m_security = nullptr;
    QLabel* m_remoteSite = nullptr;
    QLabel* m_firmware = nullptr;
    QLabel* m_explanation = nullptr;
    QLabel* m_project = nullptr;
    QLabel* m_overrides = nullptr;
    QWidget* m_remoteSiteSection = nullptr;
    QWidget* m_firmwareSection = nullptr;
    QWidget* m_projectSection = nullptr;
    QWidget* m_overridesSection = nullptr;
    QWidget* m_detailsSection = nullptr;
    QGridLayout* m_details = nullptr;
    QToolButton* m_change = nullptr;
    QToolButton* m_addToRemoteSite = nullptr;
    QToolButton* m_reloadFirmware = nullptr;
    QToolButton* m_uploadProject = nullptr;
    QToolButton* m_downloadOverrides = nullptr;
    QToolButton* m_inputs = nullptr;
    QLabel* m_capacityCaption = nullptr;
    QLabel* m_firmwareCaption = nullptr;
    QLabel* m_addressCaption = nullptr;
    QLabel* m_capacity = nullptr;
    QLabel* m_firmwareValue = nullptr;
    QLabel* m_address = nullptr;
};
