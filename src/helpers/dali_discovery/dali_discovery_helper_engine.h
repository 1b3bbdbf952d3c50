#pragma once

// The state of one run of the DALI discovery helper: the actions its pages
// show (discover, address, readdress all, highlight all), the models of the
// type-assignment page, the ballasts selected there and the fixture type
// given to each short address, and the commit of the result as one undo
// step that patches the typed ballasts to the DALI universe. Assigned types
// last until the ballasts found change. Owns the device interface.

#include "commands/command_services.h"
#include "helpers/dali_discovery/dali_ballast_ledger.h"
#include "helpers/dali_discovery/dali_ballast_types.h"
#include "model/core/fixture_model_key.h"

#include <QObject>
#include <QString>

#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class AbstractDaliDiscoveryDeviceInterface;
class AssignedDaliBallastTypeModel;
class DaliBallastModel;
struct DiscoveryResult;
class PatchRecordContainer;
class DaliBallastTypeMappingModel;
class NodeWatcher;
class PatchCache;
class QAction;
class FixtureLibrary;
class UndoFramework;
class VeskoFixtureLibraryProxyModel;
class VeskoSelectionManager;

class DaliDiscoveryHelperEngine : public QObject, public DaliBallastTypes
{
    Q_OBJECT

public:
    using AddressSet = std::bitset<64>;
    static constexpr int AddressCount = 64;

    // What the last commit did, for the summary shown after it.
    struct PatchSummary
    {
        struct Kept
        {
            std::int32_t fixture = -1;
            int from = -1;
            int to = -1;
        };
        std::vector<Kept> kept;
        // A new ballast at the short address of one that did not answer,
        // given that one's fixture as the user chose: the fixture keeps its
        // place, groups and scenes.
        std::vector<DaliBallastLedger::Missing> replaced;
        // A ballast given another type than its fixture's: a new fixture
        // (`added`, once committed) took the place of the old one.
        struct Retyped
        {
            int address = -1;
            std::int32_t fixture = -1;
            std::int32_t added = -1;
        };
        std::vector<Retyped> retyped;
        // A new ballast at the short address of one that did not answer,
        // patched as a new fixture (`added`, -1 when it was not patched) as
        // the user chose: the old fixture keeps no ballast and leaves the
        // patch (`onPlan`: still placed on a plan, without patch). Its
        // ballast is present, so it is never told as removed.
        struct ReplacedAnew
        {
            int address = -1;
            std::int32_t fixture = -1;
            std::int32_t added = -1;
            bool onPlan = false;
        };
        std::vector<ReplacedAnew> replacedAnew;
        // New fixtures, by the short address of their ballast.
        std::vector<DaliBallastLedger::Missing> added;
        // Fixtures whose ballast did not answer: still patched at their short
        // address, or taken off the patch: out of the project with it, or,
        // placed on a plan, still there without patch.
        std::vector<DaliBallastLedger::Missing> removedKept;
        std::vector<DaliBallastLedger::Missing> removedDropped;
        std::vector<DaliBallastLedger::Missing> removedUnpatched;
        // Ballasts answering without a short address, which no fixture can be
        // patched to, and whether a short address is left on the bus for
        // Address ballasts to give them.
        int unaddressed = 0;
        bool roomLeft = false;
        // Whether the commit changed the project at all.
        bool changed = false;
        // The fixtures' names as they were before the commit, which takes a
        // fixture left without patch out of the project.
        std::map<std::int32_t, QString> names;
    };

    // The undo framework that takes the patch with what its command is
    // handed, the selection the patched fixtures are chosen in and the
    // library of the ballasts' types; all outlive the engine.
    struct Services
    {
        UndoFramework& undo;
        CommandServices commands;
        VeskoSelectionManager& selection;
        FixtureLibrary& library;
    };

    DaliDiscoveryHelperEngine(const Services& services, PatchCache& patchCache, std::uint32_t universeId,
                              std::unique_ptr<AbstractDaliDiscoveryDeviceInterface> device);
    ~DaliDiscoveryHelperEngine() override;

    AbstractDaliDiscoveryDeviceInterface& device() const { return *m_device; }
    NodeWatcher& nodeWatcher() const;
    DaliBallastModel* ballastModel() const;
    std::uint32_t universeId() const { return m_universe; }
    // Works on another bus of the same controller from now on: its universe
    // and DALI interface; what was chosen for the old bus is forgotten.
    void setBus(std::uint32_t universeId, std::int64_t interfaceId);

    QAction* discoverAction() const { return m_discover; }
    QAction* addressAction() const { return m_address; }
    QAction* readdressAllAction() const { return m_readdressAll; }
    QAction* highlightAllAction() const { return m_highlightAll; }
    AssignedDaliBallastTypeModel* assignedTypeModel() const { return m_assignedTypes; }
    DaliBallastTypeMappingModel* typeMappingModel() const { return m_typeMapping; }

    void updateSelection(const AddressSet& selected, const AddressSet& deselected);
    bool hasSelection() const { return m_selection.any(); }
    const AddressSet& selection() const { return m_selection; }
    Qt::CheckState typeCheckState(const FixtureModelKey& key) const override;
    void assignTypeToSelection(const FixtureModelKey& key) override;
    FixtureModelKey assignedType(int address) const;
    QString ballastTypeName(int address) const override;
    bool hasAssignedTypes() const;
    bool hasExistingPatch() const;
    bool hasSingleType() const { return m_singleType.isModeKey(); }
    const FixtureModelKey& singleType() const { return m_singleType; }
    QString singleTypeName() const;
    void assignSingleTypeToAll();
    bool discardExistingPatch() const { return m_discardExistingPatch; }
    void setDiscardExistingPatch(bool discard) { m_discardExistingPatch = discard; }
    // One undo step; false when the undo framework refused it. A ballast
    // matched to a fixture of the project keeps that fixture (its place,
    // groups and scenes) and only its patch follows it; only the others
    // become new fixtures.
    bool commit();

    // The project's fixture each ballast found is, and where that fixture is
    // patched now (another address: the ballast moved).
    DaliBallastLedger::Matches matches() const;
    // The ballasts found away from the address their fixture is patched at,
    // in words; empty when none moved.
    QString movesText() const;
    // The fixtures patched on this bus whose ballast did not answer in the
    // last discovery (its short address free, or answered by another
    // ballast), in address order.
    std::vector<DaliBallastLedger::Missing> missingBallasts() const;
    // Those among them that no new ballast is told as replacing (removed or
    // without power), in address order, and that said of one of them as its
    // row in the ballasts list says it.
    std::vector<DaliBallastLedger::Missing> silentBallasts() const;
    QString silentText(const DaliBallastLedger::Missing& ballast) const;
    // The short addresses of those that no ballast answers at now, which
    // addressing gives to no new ballast unless the user says so.
    AddressSet silentAddresses() const;
    // The question before addressing ballasts while such addresses are free:
    // which they are, what each answer does with them, and which short
    // addresses the new ballasts get with each.
    QString keptAddressesQuestion() const;
    // Before resolving the clash at `address`: which ballast keeps it, where
    // the other goes (the short addresses kept for fixtures passed over),
    // and what becomes of the fixture patched there.
    QString clashResolutionText(int address) const;
    // Each of them named, in words, one sentence for each kind (no ballast
    // at its address now, or a new one there); empty when every ballast
    // answered.
    QString missingText() const;
    // The fixtures among them whose short address a new ballast answers at
    // now (not one of the project's that moved there): that ballast may
    // take over the fixture, if the user says so.
    std::vector<DaliBallastLedger::Missing> replacementCandidates() const;
    // The user's answer for the new ballast at `address`: it takes over the
    // fixture of the one it replaced (true) or becomes a new fixture (false,
    // as before anyone chose). Each replaced ballast is answered apart, as a
    // technician may keep one old fixture and start another anew. Forgotten
    // when the ballasts found change.
    bool givesOldFixture(int address) const;
    void setGivesOldFixture(int address, bool give);
    // The ballast at `address` got its short address from an addressing run
    // of this helper: a new one, never the project's that did not answer
    // there, unless the user gives it that one's fixture.
    bool addressedHere(int address) const;
    // What a ballast found is: kept (with its fixture), moved (from where),
    // replaced (a new ballast where the project's did not answer) or new; in
    // a few words for its card and in a sentence for its tip.
    struct BallastMark
    {
        QString brief;
        QString words;
    };
    // By short address; empty where no ballast was found.
    std::array<BallastMark, AddressCount> ballastMarks() const;
    // The same for a ballast without a short address.
    BallastMark unaddressedMark() const;
    // Which fixture the project patches at `address` now, in a sentence,
    // or that none is (-1: a ballast without a short address).
    QString patchedText(int address) const;
    // A fixture as the user knows it: its number.
    QString fixtureName(std::int32_t fixture) const;
    // What each answer does for that ballast, with its fixture and address
    // named.
    QString replacementChoiceText(const DaliBallastLedger::Missing& ballast, bool give) const;
    // What the answer does to the existing patch, with the fixtures it
    // deletes named.
    QString patchChoiceText(bool discard) const;
    // Said once over both answers where they patch the bus alike, with where
    // they still differ; empty where their counts differ.
    QString patchChoicesAlikeText() const;
    const PatchSummary& lastSummary() const { return m_summary; }
    // The last commit's summary in words: kept, replaced, added, removed.
    QString summaryText() const;
    // Its groups with their counts, one line each ("Kept: 12 fixtures"), short
    // enough to stay in view over the list of what each holds.
    QString summaryCounts() const;
    // The heading over it, naming only what it lists.
    QString summaryHeading() const;
    // Ballasts the last discovery or addressing run left without a short
    // address: Patch cannot patch them. -1 when not known.
    int unaddressedCount() const;
    // That Patch leaves them unpatched, and why, in words; empty for none.
    QString unaddressedText() const;
    // The new fixtures of the last commit, as the patch holds them now.
    std::vector<std::int32_t> addedFixtures() const;
    // Selects them in the browser.
    void selectAddedFixtures();
    // Why readdressing all must not start on this bus, in words (more
    // ballasts than short addresses, or their number unknown); empty when it
    // may.
    QString readdressAllRefusal() const;
    // The question before readdressing all: how many ballasts, how many
    // addresses, and what follows.
    QString readdressAllQuestion() const;
    // The result shown is out of date, in words; empty when it is not.
    QString staleText() const;

    void retranslate();
    void updateIcons();

signals:
    // The ballast model is the new bus's.
    void busChanged();
    void selectionChanged();
    void assignedTypesChanged();

private:
    void createActions();
    void detectSingleType();
    void onBallastsChanged();
    void rememberBus();
    void onReaddressedAll();
    DaliBallastLedger::Found foundSet() const;
    // The ballasts' fixtures as a commit patches them: the matches, and the
    // replaced ballasts' fixtures given to the new ones where the user chose
    // so.
    DaliBallastLedger::Matches patchMatches() const;
    bool isReplacement(std::int32_t fixture) const;
    // A new ballast at `address` replaced the project's one there (not one
    // numbered in this run) and the user did not give it the old fixture.
    bool replacedNotGiven(int address) const;
    // The ballasts found that no fixture of the project is and that are not
    // told as replacing one: new ones, in address order.
    std::vector<int> newBallasts() const;
    // The ballasts that did not answer whose short address is free now.
    std::vector<DaliBallastLedger::Missing> keptBallasts() const;
    // The first `count` short addresses addressing gives new ballasts,
    // passing over `kept`, in order.
    std::vector<int> addressesGiven(const AddressSet& kept, int count) const;
    // "15, 16 and 18 to 20".
    QString addressRanges(const std::vector<int>& addresses) const;
    // The short addresses the new ballasts get while `kept` stays free, in
    // words ("short addresses 17 to 19").
    QString newAddressesText(const AddressSet& kept) const;
    // What the fixtures kept patched where no ballast answers drive now.
    QString silentPatchText(const std::vector<DaliBallastLedger::Missing>& kept) const;
    // The summary's lines for replaced ballasts patched as new fixtures.
    QString replacedAnewText() const;
    // What the two answers to the patch question touch.
    struct PatchChoiceFixtures {
        int found = 0;                     // fixtures found again
        std::vector<std::int32_t> notFound; // taken off by discarding
        std::vector<std::int32_t> taken;    // taken off by keeping too
        std::vector<std::int32_t> given;    // staying with a replacing ballast
        int newOnes = 0;                    // replacing ballasts patched anew
    };
    PatchChoiceFixtures patchChoiceFixtures() const;
    // How many fixtures each answer to the patch question keeps and drops.
    QString keepsAndDrops(int kept, int dropped) const;
    // "15 (fixture 31) and 16 (fixture 32)": short addresses with their
    // fixtures.
    QString addressList(const std::vector<DaliBallastLedger::Missing>& ballasts) const;
    // "fixture 31 at 15 and fixture 32 at 16".
    QString fixtureAtList(const std::vector<DaliBallastLedger::Missing>& ballasts) const;
    DaliBallastLedger::Randoms randoms() const;
    DaliBallastLedger::Patched patched() const;
    // The ballasts the project holds as commissioned on the bus.
    std::vector<DaliBallastLedger::Commissioned> commissioned() const;
    FixtureModelKey fixtureKey(std::int32_t fixture) const;
    void markAddressedHere();
    // Fixtures by number, the first few and how many more.
    QString fixtureList(const std::vector<std::int32_t>& fixtures) const;
    // "a, b and c".
    QString joined(QStringList names) const;
    // "Deletes ..." naming them.
    QString deletesText(const std::vector<std::int32_t>& fixtures) const;
    // Notes which fixtures of ballasts that did not answer the records taken
    // out take off the patch.
    void noteRemoved(PatchSummary& summary, const PatchRecordContainer& takenOut) const;
    // Whether putting these devices in the place of these records changes
    // the patch.
    bool changesPatch(const DiscoveryResult& discovery, const PatchRecordContainer& takenOut) const;
    // Whether a kept fixture's ballast differs from the one the project holds.
    bool changesBallasts(const DiscoveryResult& discovery) const;
    void onHighlightAll(bool on);
    void onBufferChanged();
    void enableActions(bool ready);

    Services m_services;
    PatchCache& m_patchCache;
    std::uint32_t m_universe;
    std::unique_ptr<AbstractDaliDiscoveryDeviceInterface> m_device;
    QMetaObject::Connection m_ballastsConnection;
    VeskoFixtureLibraryProxyModel* m_library = nullptr;
    AssignedDaliBallastTypeModel* m_assignedTypes = nullptr;
    DaliBallastTypeMappingModel* m_typeMapping = nullptr;
    bool m_discardExistingPatch = true;
    // Answers turned away from the default: a new ballast where a silent one was
    // is taken for its replacement unless the user patches it as a new fixture.
    AddressSet m_patchedAsNew;
    FixtureModelKey m_singleType;
    AddressSet m_selection;
    DaliBallastLedger m_ledger;
    PatchSummary m_summary;
    std::array<FixtureModelKey, AddressCount> m_types{};
    QAction* m_discover = nullptr;
    QAction* m_address = nullptr;
    QAction* m_readdressAll = nullptr;
    QAction* m_highlightAll = nullptr;
};
