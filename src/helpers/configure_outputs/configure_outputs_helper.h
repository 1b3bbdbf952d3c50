#pragma once

// The helper that manages the project's outputs: a protocol menu leads to
// the DMX, Art-Net and sACN universe lists, whose Art-Net and sACN lists
// lead to pages that add universes from typed ranges, and to the KiNET power
// supplies, added by type from the library or found on the network; each list's settings action
// opens the controller's output settings for its protocol. Every edit of a run is
// recorded by the helper's undo manager: Finish keeps the run as one undo
// step "Configure outputs" (none when nothing changed), whose later undo and
// redo first deselect the universes they remove; Cancel reverts the run
// after asking and restores the universe selection of the start. "Add" on a
// create page creates the universes and returns to the list, leaving the
// helper open.

#include "helpers/configure_outputs/configure_outputs_helper_services.h"
#include "helpers/helper_widget.h"
#include "pellin_core/id_set.h"

class AddDiscoveredKinetOutputsPage;
class AddKinetOutputsFromLibraryPage;
class ConfigureOutputPropertiesHelperPage;
class CreateArtNetUniverseHelperPage;
class CreateKinetOutputsPage;
class KinetOutputsPage;
class CreateSacnUniverseHelperPage;
class CreateUniverseHelperPage;
class DiscoverKinetOutputsPage;
class SelectProtocolHelperPage;
class UniverseHelperPage;

class ConfigureOutputsHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId {
        ProtocolPage = 0,
        DmxPage = 1,
        ArtNetPage = 2,
        CreateArtNetPage = 3,
        SacnPage = 4,
        CreateSacnPage = 5,
        KinetPage = 6,
        CreateKinetPage = 7,
        DiscoveredKinetPage = 8,
        DiscoverKinetPage = 9,
        KinetLibraryPage = 10,
        PropertiesPage = 11,
    };

    explicit ConfigureOutputsHelper(ConfigureOutputsHelperServices services, QWidget* parent = nullptr);
    ~ConfigureOutputsHelper() override;

    void retranslate() override;
    bool start() override;
    bool canFinish() override;
    bool canCancel() override;

    SelectProtocolHelperPage* protocolPage() const { return m_protocolPage; }
    UniverseHelperPage* dmxPage() const { return m_dmxPage; }
    UniverseHelperPage* artNetPage() const { return m_artNetPage; }
    UniverseHelperPage* sacnPage() const { return m_sacnPage; }
    CreateArtNetUniverseHelperPage* createArtNetPage() const { return m_createArtNetPage; }
    CreateSacnUniverseHelperPage* createSacnPage() const { return m_createSacnPage; }
    KinetOutputsPage* kinetPage() const { return m_kinetPage; }
    CreateKinetOutputsPage* createKinetPage() const { return m_createKinetPage; }
    AddDiscoveredKinetOutputsPage* discoveredKinetPage() const { return m_discoveredKinetPage; }
    DiscoverKinetOutputsPage* discoverKinetPage() const { return m_discoverKinetPage; }
    AddKinetOutputsFromLibraryPage* kinetLibraryPage() const { return m_kinetLibraryPage; }
    ConfigureOutputPropertiesHelperPage* propertiesPage() const { return m_propertiesPage; }

private:
    void chooseProtocol(const QVariant& value);
    void chooseKinetSource(const QVariant& value);
    // Pushes the page's pending universes; true when the command ran.
    bool addUniverses(CreateUniverseHelperPage& page);

    ConfigureOutputsHelperServices m_services;
    SelectProtocolHelperPage* m_protocolPage = nullptr;
    UniverseHelperPage* m_dmxPage = nullptr;
    UniverseHelperPage* m_artNetPage = nullptr;
    UniverseHelperPage* m_sacnPage = nullptr;
    CreateArtNetUniverseHelperPage* m_createArtNetPage = nullptr;
    CreateSacnUniverseHelperPage* m_createSacnPage = nullptr;
    KinetOutputsPage* m_kinetPage = nullptr;
    CreateKinetOutputsPage* m_createKinetPage = nullptr;
    AddDiscoveredKinetOutputsPage* m_discoveredKinetPage = nullptr;
    DiscoverKinetOutputsPage* m_discoverKinetPage = nullptr;
    AddKinetOutputsFromLibraryPage* m_kinetLibraryPage = nullptr;
    ConfigureOutputPropertiesHelperPage* m_propertiesPage = nullptr;
    Pellin::Bitvector m_savedUniverseSelection;
};
