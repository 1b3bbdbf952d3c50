#pragma once

// The project's output universes of one protocol (DMX, Art-Net or sACN) as a
// list of cards under a tool bar. Art-Net and sACN universes are added and
// deleted here; DMX universes belong to the controller's ports and are only
// listed (their delete action never enables). Edit opens the selected
// Art-Net or sACN universe's number on its card. Every visit starts with
// nothing selected.

#include "helpers/helper_page.h"
#include "pellin_core/id_set.h"
#include "style/object_view_action_interface.h"

#include <cstdint>

struct ConfigureOutputsHelperServices;
class ObjectViewWidget;
class UniverseFilterModel;
class VeskoTitleLabel;

class UniverseHelperPage : public HelperPage, public ObjectViewActionInterface
{
    Q_OBJECT

public:
    UniverseHelperPage(HelperWidget& helper, ConfigureOutputsHelperServices& services, std::uint16_t protocol);
    ~UniverseHelperPage() override;

    void retranslate() override;
    void onActivated() override;

    void setAddActionText(QAction* action) override;
    void setEditActionText(QAction* action) override;
    void setDeleteActionText(QAction* action) override;
    void setSettingsActionText(QAction* action) override;

    std::uint16_t protocol() const { return m_protocol; }
    ObjectViewWidget* objectView() const { return m_objectView; }
    UniverseFilterModel* filterModel() const { return m_filterModel; }
    const Pellin::Bitvector& selectedIds() const { return m_selectedIds; }
    VeskoTitleLabel* header() const { return m_header; }

    // Opens the one selected card's number editor.
    void editSelectedNumber();

    // Asks, then deletes the selected universes on the helper's stack.
    void deleteSelected();

signals:
    void addUniverses();

private:
    void updateSelection();
    void updateRows();
    void updateHeader();
    QString protocolName() const;

    ConfigureOutputsHelperServices& m_services;
    std::uint16_t m_protocol;
    VeskoTitleLabel* m_header;
    ObjectViewWidget* m_objectView;
    UniverseFilterModel* m_filterModel;
    Pellin::Bitvector m_selectedIds;
};
