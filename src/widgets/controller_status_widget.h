#pragma once

// The assigned unit's status as the controller page shows it. Above the
// fields, sentences say whether a unit is assigned and online, how it is
// linked to a remote site, whether its firmware differs from the one this
// program needs (only for a unit on the local network, with the "Reload
// firmware..." button), which project it runs (with "Upload project..."
// unless it runs this one) and whether it holds overrides (with "Download
// and apply..."); warnings are drawn in the style's Negative colour. Below,
// one captioned read-only field a property of the controller model, empty
// while the value is unknown and hidden while the model hides it. Each value
// label is named "controllerStatus.<id>", the sentences
// "controllerStatus.status", ".remoteSite", ".firmware", ".project" and
// ".overrides".

#include "pellin_widgets/property/abstract_property_widget.h"

#include <map>

class QAction;
class QFormLayout;
class QLabel;
class QToolButton;
class SoftwareVersion;

class ControllerStatusWidget : public AbstractPropertyWidget
{
    Q_OBJECT

public:
    explicit ControllerStatusWidget(QWidget* parent = nullptr);
    ~ControllerStatusWidget() override;

    void updateValue(unsigned propertyId, const QVariant& value) override;
    void updateFlags(unsigned propertyId, AbstractPropertyModel::Flags flags) override;
    // Null for an id the model does not show.
    QLabel* field(unsigned propertyId) const;

    // The controller product's name in the sentences ("%1 is online.").
    void setProductName(const QString& name);
    QLabel* statusLabel() const { return m_status; }
    QLabel* remoteSiteLabel() const { return m_remoteSite; }
    QLabel* firmwareLabel() const { return m_firmware; }
    QLabel* projectLabel() const { return m_project; }
    QWidget* remoteSiteSection() const { return m_remoteSiteSection; }
    QWidget* firmwareSection() const { return m_firmwareSection; }
    QWidget* projectSection() const { return m_projectSection; }
    QWidget* overridesSection() const { return m_overridesSection; }
    QToolButton* reloadFirmwareButton() const { return m_reloadFirmware; }
    QToolButton* uploadProjectButton() const { return m_uploadProject; }
    // The firmware this program needs; any other (of all four parts) differs.
    static bool isMatchingFirmware(const SoftwareVersion& version);

protected:
    void modelChanged(AbstractPropertyModel* oldModel, AbstractPropertyModel* newModel) override;

private:
    QLabel* fieldFor(unsigned propertyId);
    QString captionOf(unsigned propertyId) const;
    QString textOf(unsigned propertyId, const QVariant& value) const;
    QWidget* addSection(QLabel*& label, const char* name, QToolButton** button);
    void refreshSentences();
    void refreshStatus();
    void refreshRemoteSite();
    void refreshFirmware();
    void refreshProject();

    QString m_productName;
    QLabel* m_status = nullptr;
    QLabel* m_remoteSite = nullptr;
    QLabel* m_firmware = nullptr;
    QLabel* m_project = nullptr;
    QLabel* m_overrides = nullptr;
    QWidget* m_remoteSiteSection = nullptr;
    QWidget* m_firmwareSection = nullptr;
    QWidget* m_projectSection = nullptr;
    QWidget* m_overridesSection = nullptr;
    QToolButton* m_addToRemoteSite = nullptr;
    QToolButton* m_reloadFirmware = nullptr;
    QToolButton* m_uploadProject = nullptr;
    QToolButton* m_downloadOverrides = nullptr;
    QFormLayout* m_layout = nullptr;
    std::map<unsigned, QLabel*> m_fields;
};
