#include "helpers/dali_discovery/dali_discovery_helper_engine.h"

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/simulation/channel_highlight_buffer.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "commands/commit_discovered_fixtures_command.h"
#include "common/appengine/dali_ballast_model.h"
#include "fixture_library/fixture_library.h"
#include "fixture_library/fixture_library_model.h"
#include "helpers/dali_discovery/abstract_dali_discovery_device_interface.h"
#include "helpers/dali_discovery/assigned_dali_ballast_type_model.h"
#include "helpers/dali_discovery/dali_ballast_type_mapping_model.h"
#include "model/interfaces/dali_commissioned_ballasts.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "models/vesko_fixture_library_proxy_model.h"
#include "style/icons.h"

#include <QAction>
#include <QStringList>

#include <algorithm>

namespace {

bool validAddress(int address)
{
    return address >= 0 && address < DaliDiscoveryHelperEngine::AddressCount;
}

} // namespace

DaliDiscoveryHelperEngine::DaliDiscoveryHelperEngine(const Services& services, PatchCache& patchCache,
                                                     std::uint32_t universeId,
                                                     std::unique_ptr<AbstractDaliDiscoveryDeviceInterface> device)
    : m_services(services)
    , m_patchCache(patchCache)
    , m_universe(universeId)
    , m_device(std::move(device))
{
    createActions();
    m_library = new VeskoFixtureLibraryProxyModel(&services.library.getModel(),
                                                  {VeskoFixtureLibraryProxyModel::DaliClass}, this);
    m_library->setFlag(FixtureLibrarySortFilterModel::OnePatchPoint, true);
    m_assignedTypes = new AssignedDaliBallastTypeModel(*this, this);
    connect(this, &DaliDiscoveryHelperEngine::selectionChanged, m_assignedTypes,
            &AssignedDaliBallastTypeModel::onSelectionChanged);
    m_assignedTypes->setSourceModel(m_library);
    m_typeMapping = new DaliBallastTypeMappingModel(*this, ballastModel(), this);
    connect(this, &DaliDiscoveryHelperEngine::assignedTypesChanged, m_typeMapping,
            &DaliBallastTypeMappingModel::onAssignedTypesChanged);
    detectSingleType();
    connect(m_device.get(), &AbstractDaliDiscoveryDeviceInterface::deviceReadyChanged, this,
            &DaliDiscoveryHelperEngine::enableActions);
    if (DaliBallastModel* model = ballastModel())
        m_ballastsConnection =
            connect(model, &DaliBallastModel::ballastsChanged, this, &DaliDiscoveryHelperEngine::onBallastsChanged);
    connect(&m_device->highlightBuffer(), &ChannelHighlightBuffer::bufferChanged, this,
            &DaliDiscoveryHelperEngine::onBufferChanged);
    connect(&m_device->highlightBuffer(), &ChannelHighlightBuffer::bufferCleared, this,
            &DaliDiscoveryHelperEngine::onBufferChanged);
    connect(m_device.get(), &AbstractDaliDiscoveryDeviceInterface::readdressedAll, this,
            &DaliDiscoveryHelperEngine::onReaddressedAll);
    enableActions(m_device->isDeviceReady());
    updateIcons();
    retranslate();
    rememberBus();
    onBallastsChanged();
}

DaliDiscoveryHelperEngine::~DaliDiscoveryHelperEngine() = default;

void DaliDiscoveryHelperEngine::setBus(std::uint32_t universeId, std::int64_t interfaceId)
{
    if (universeId == m_universe)
        return;
    // Highlighting belongs to the old bus's ballasts.
    m_device->highlightBuffer().clear();
    disconnect(m_ballastsConnection);
    m_universe = universeId;
    m_device->setInterface(interfaceId);
    m_typeMapping->setSourceModel(ballastModel());
    if (DaliBallastModel* model = ballastModel())
        m_ballastsConnection =
            connect(model, &DaliBallastModel::ballastsChanged, this, &DaliDiscoveryHelperEngine::onBallastsChanged);
    m_selection.reset();
    rememberBus();
    onBallastsChanged();
    emit selectionChanged();
    emit busChanged();
}

void DaliDiscoveryHelperEngine::createActions()
{
    m_discover = new QAction(this);
    m_discover->setObjectName(QStringLiteral("daliDiscoverAction"));
    m_address = new QAction(this);
    m_address->setObjectName(QStringLiteral("daliAddressAction"));
    m_address->setVisible(false);
    m_readdressAll = new QAction(this);
    m_readdressAll->setObjectName(QStringLiteral("daliReaddressAllAction"));
    m_highlightAll = new QAction(this);
    m_highlightAll->setObjectName(QStringLiteral("daliHighlightAllAction"));
    m_highlightAll->setCheckable(true);
    connect(m_highlightAll, &QAction::toggled, this, &DaliDiscoveryHelperEngine::onHighlightAll);
}

void DaliDiscoveryHelperEngine::retranslate()
{
    m_discover->setText(tr("Discover"));
    m_address->setText(tr("Address ballasts"));
    m_readdressAll->setText(tr("Readdress all ballasts"));
    m_highlightAll->setText(tr("Highlight all ballasts"));
    // Commissioning lights the real ballasts whether or not live output runs:
    // the user is told so before switching them on.
    m_highlightAll->setToolTip(tr("Switches the discovered ballasts on at full level at the site, and a ballast's "
                                  "beacon switches that one alone. They go off when highlighting is switched off or "
                                  "this helper closes."));
}

void DaliDiscoveryHelperEngine::updateIcons()
{
    m_typeMapping->loadIcons();
    m_highlightAll->setIcon(
        Icons::loadIcon(QStringLiteral("beacon"),
                        {{QIcon::Normal, QIcon::Off}, {QIcon::Normal, QIcon::On}, {QIcon::Disabled, QIcon::Off}}));
}

NodeWatcher& DaliDiscoveryHelperEngine::nodeWatcher() const
{
    return m_device->nodeWatcher();
}

DaliBallastModel* DaliDiscoveryHelperEngine::ballastModel() const
{
    return m_device->ballastModel();
}

void DaliDiscoveryHelperEngine::enableActions(bool ready)
{
    for (QAction* action : {m_discover, m_address, m_readdressAll})
        action->setEnabled(ready);
}

void DaliDiscoveryHelperEngine::onHighlightAll(bool on)
{
    ChannelHighlightBuffer& buffer = m_device->highlightBuffer();
    if (!on) {
        buffer.clear();
        return;
    }
    if (const DaliBallastModel* model = ballastModel())
        for (int address = 0; address < AddressCount; ++address)
            if (model->state(address) == DaliBallastState::Addressed)
                buffer.setChannel(unsigned(address), true);
}

void DaliDiscoveryHelperEngine::onBufferChanged()
{
    const QSignalBlocker blocker(m_highlightAll);
    m_highlightAll->setChecked(!m_device->highlightBuffer().isEmpty());
}

void DaliDiscoveryHelperEngine::onBallastsChanged()
{
    const DaliBallastModel* model = ballastModel();
    m_address->setVisible(model && model->firstFreeAddress() != -1);
    m_highlightAll->setEnabled(model && model->hasAddressedBallast());
    {
        const QSignalBlocker blocker(m_highlightAll);
        m_highlightAll->setChecked(false);
    }
    m_device->highlightBuffer().clear();
    m_ledger.follow(foundSet(), randoms());
    markAddressedHere();
    m_types.fill(FixtureModelKey());
    // A new answer is asked for the ballasts found now.
    m_patchedAsNew.reset();
    emit assignedTypesChanged();
}

DaliBallastLedger::Found DaliDiscoveryHelperEngine::foundSet() const
{
    DaliBallastLedger::Found found;
    if (const DaliBallastModel* model = ballastModel())
        for (int address = 0; address < AddressCount; ++address)
            found.set(std::size_t(address), model->state(address) == DaliBallastState::Addressed
                                                && !model->clashSet().test(std::size_t(address)));
    return found;
}

DaliBallastLedger::Randoms DaliDiscoveryHelperEngine::randoms() const
{
    DaliBallastLedger::Randoms result = DaliBallastLedger::noRandoms();
    const DaliBallastModel* model = ballastModel();
    const DaliBallastLedger::Found found = foundSet();
    for (int address = 0; address < AddressCount; ++address)
        if (model && found.test(std::size_t(address)))
            result[std::size_t(address)] = model->randomAddress(address) & 0xFFFFFFu;
    return result;
}

DaliBallastLedger::Patched DaliDiscoveryHelperEngine::patched() const
{
    DaliBallastLedger::Patched result = DaliBallastLedger::nothingPatched();
    for (const PatchRecordContainer::Entry& entry : m_patchCache.entries().entriesOfUniverse(std::int32_t(m_universe)))
        if (entry.containerId < 0 && entry.objectId >= 0 && entry.address < AddressCount)
            result[entry.address] = entry.objectId;
    return result;
}

FixtureModelKey DaliDiscoveryHelperEngine::fixtureKey(std::int32_t fixture) const
{
    const auto record = Archive::findCommittedObject<Fixture>(std::uint32_t(fixture));
    if (!record)
        return {};
    const auto model = Archive::findCommittedObject<FixtureModel>(record->getModelId());
    return model ? model->getSpec().key : FixtureModelKey();
}

void DaliDiscoveryHelperEngine::rememberBus()
{
    m_ledger.remember(randoms(), patched());
    m_ledger.recall(commissioned(), patched());
}

std::vector<DaliBallastLedger::Commissioned> DaliDiscoveryHelperEngine::commissioned() const
{
    std::vector<DaliBallastLedger::Commissioned> result;
    if (const auto stored = Archive::findCommittedObject<DaliCommissionedBallasts>(m_universe))
        for (const DaliCommissionedBallasts::Entry& entry : stored->trusted())
            result.push_back({entry.random, std::int32_t(entry.fixture), int(entry.address)});
    return result;
}

void DaliDiscoveryHelperEngine::onReaddressedAll()
{
    std::vector<DaliBallastLedger::Readdressed> given;
    for (const Dali::AddressingReport::Given& each : m_device->addressingReport().given)
        given.push_back({each.random & 0xFFFFFFu, each.shortAddress, each.previous});
    m_ledger.readdressedAll(given);
    onBallastsChanged();
}

void DaliDiscoveryHelperEngine::markAddressedHere()
{
    // The ballasts an addressing run numbered had no short address: new
    // ones (or ones reset on site), never the ballast a fixture was patched
    // to at that address before.
    const Dali::AddressingReport& report = m_device->addressingReport();
    std::vector<std::uint32_t> fresh;
    for (const Dali::AddressingReport::Given& each : report.given)
        if (!report.all || each.previous < 0)
            fresh.push_back(each.random & 0xFFFFFFu);
    m_ledger.addressedHere(fresh);
}

DaliBallastLedger::Matches DaliDiscoveryHelperEngine::matches() const
{
    return m_ledger.match(foundSet(), randoms(), patched());
}

QString DaliDiscoveryHelperEngine::movesText() const
{
    const DaliBallastLedger::Matches matched = matches();
    QStringList moves;
    for (int address = 0; address < AddressCount; ++address) {
        const DaliBallastLedger::Match& match = matched[std::size_t(address)];
        if (!match.moved(address))
            continue;
        const auto fixture = Archive::findCommittedObject<Fixture>(std::uint32_t(match.fixture));
        const QString name = fixture ? QStringLiteral("%1 %2").arg(fixture->getUserNumber()).arg(fixture->getUserName())
                                     : QString::number(match.fixture);
        moves << tr("%1 from %2 to %3").arg(name).arg(match.patchedAt + 1).arg(address + 1);
    }
    if (moves.isEmpty())
        return {};
    return tr("%n ballast(s) found at another short address than their fixture is patched at: %1. Patch moves "
              "each fixture to its ballast's new address; nothing else of the fixture changes.",
              nullptr, int(moves.size()))
        .arg(moves.join(QStringLiteral(", ")));
}

QString DaliDiscoveryHelperEngine::fixtureName(std::int32_t fixture) const
{
    const auto record = Archive::findCommittedObject<Fixture>(std::uint32_t(fixture));
    return record ? QString::number(record->getUserNumber()) : QString::number(fixture);
}

std::vector<DaliBallastLedger::Missing> DaliDiscoveryHelperEngine::missingBallasts() const
{
    const DaliBallastModel* model = ballastModel();
    std::vector<DaliBallastLedger::Missing> result;
    if (!model)
        return result;
    // An address not read (its answer cut short) or shared by several is
    // not known to be without its ballast.
    for (const DaliBallastLedger::Missing& each : DaliBallastLedger::missing(matches(), patched())) {
        const DaliBallastState state = model->state(each.address);
        if (state == DaliBallastState::Free
            || (state == DaliBallastState::Addressed && !model->clashSet().test(std::size_t(each.address))))
            result.push_back(each);
    }
    return result;
}

QString DaliDiscoveryHelperEngine::missingText() const
{
    // One sentence for each kind, naming every ballast of it: a bus of 64
    // would otherwise read the same sentence for each. A ballast of the
    // project that moved to such an address is told among the moves.
    // A ballast addressed in this run at such an address replaces the
    // project's ballast there, as its row says, in words of its own.
    std::vector<DaliBallastLedger::Missing> taken;
    std::vector<DaliBallastLedger::Missing> numbered;
    for (const DaliBallastLedger::Missing& each : replacementCandidates())
        (addressedHere(each.address) ? numbered : taken).push_back(each);
    const std::vector<DaliBallastLedger::Missing> silent = silentBallasts();
    QStringList parts;
    if (!silent.empty())
        parts << tr("Ballast(s) %1 did not answer: removed or without power.", nullptr, int(silent.size()))
                     .arg(addressList(silent));
    if (!numbered.empty()) {
        QStringList addresses;
        for (const DaliBallastLedger::Missing& each : numbered)
            addresses << QString::number(each.address + 1);
        // Told as their rows tell them: replacing the ones that did not
        // answer there, and asked about on the replacement page.
        parts << tr("The ballast(s) addressed now at %1 replace(s) the project's ballast(s) that did not answer "
                    "there: Patch asks whether each takes over that fixture or becomes a new one.",
                    nullptr, int(numbered.size()))
                     .arg(joined(addresses));
    }
    if (!taken.empty())
        parts << tr("A new ballast answers at short address(es) %1 in place of the project's ballast, which did not "
                    "answer: Patch asks whether it takes over that fixture or becomes a new one.",
                    nullptr, int(taken.size()))
                     .arg(addressList(taken));
    // On a bus patched before, a ballast no fixture is came since: it is
    // named as it is found, not first in the summary. On a bus patched the
    // first time every ballast is new, and its row says so.
    const DaliBallastLedger::Patched before = patched();
    const bool patchedBefore = std::any_of(before.begin(), before.end(), [](std::int32_t f) { return f >= 0; });
    const std::vector<int> fresh = newBallasts();
    if (patchedBefore && !fresh.empty()) {
        QStringList addresses;
        for (const int address : fresh)
            addresses << QString::number(address + 1);
        parts << tr("The ballast(s) at %1 are new: Patch makes them new fixtures.", nullptr, int(fresh.size()))
                     .arg(joined(addresses));
    }
    return parts.join(QLatin1Char(' '));
}

std::vector<DaliBallastLedger::Missing> DaliDiscoveryHelperEngine::silentBallasts() const
{
    // A new ballast at its short address, found there or numbered there by
    // an addressing run of this helper, is told as replacing it, on the row
    // of that address and in the result beside the list alike: the one it
    // replaced is never told a second time as only gone.
    const std::vector<DaliBallastLedger::Missing> told = replacementCandidates();
    std::vector<DaliBallastLedger::Missing> result;
    for (const DaliBallastLedger::Missing& each : missingBallasts())
        if (std::find(told.begin(), told.end(), each) == told.end())
            result.push_back(each);
    return result;
}

std::vector<DaliBallastLedger::Missing> DaliDiscoveryHelperEngine::keptBallasts() const
{
    std::vector<DaliBallastLedger::Missing> result;
    const DaliBallastModel* model = ballastModel();
    for (const DaliBallastLedger::Missing& each : silentBallasts())
        if (model && model->state(each.address) == DaliBallastState::Free)
            result.push_back(each);
    return result;
}

QString DaliDiscoveryHelperEngine::silentText(const DaliBallastLedger::Missing& ballast) const
{
    return tr("Ballast %1 (fixture %2) did not answer: removed or without power.")
        .arg(ballast.address + 1)
        .arg(fixtureName(ballast.fixture));
}

DaliDiscoveryHelperEngine::AddressSet DaliDiscoveryHelperEngine::silentAddresses() const
{
    AddressSet result;
    for (const DaliBallastLedger::Missing& each : keptBallasts())
        result.set(std::size_t(each.address));
    return result;
}

std::vector<int> DaliDiscoveryHelperEngine::addressesGiven(const AddressSet& kept, int count) const
{
    // As addressing numbers them: the lowest free short address first, then
    // each next free one, passing over those kept for fixtures.
    std::vector<int> result;
    const DaliBallastModel* model = ballastModel();
    for (int address = 0; model && address < AddressCount && int(result.size()) < count; ++address)
        if (model->state(address) == DaliBallastState::Free && !kept.test(std::size_t(address)))
            result.push_back(address);
    return result;
}

QString DaliDiscoveryHelperEngine::addressRanges(const std::vector<int>& addresses) const
{
    // Runs of three or more read as "17 to 19"; the rest one by one.
    QStringList items;
    for (std::size_t first = 0; first < addresses.size();) {
        std::size_t last = first;
        while (last + 1 < addresses.size() && addresses[last + 1] == addresses[last] + 1)
            ++last;
        if (last - first >= 2) {
            items << tr("%1 to %2").arg(addresses[first] + 1).arg(addresses[last] + 1);
        } else {
            for (std::size_t i = first; i <= last; ++i)
                items << QString::number(addresses[i] + 1);
        }
        first = last + 1;
    }
    return joined(items);
}

QString DaliDiscoveryHelperEngine::newAddressesText(const AddressSet& kept) const
{
    const int count = unaddressedCount();
    const std::vector<int> given = addressesGiven(kept, count > 0 ? count : AddressCount);
    if (given.empty())
        return tr("no short address, as none is free");
    // Not counted: addressing numbers as many as answer, from the first.
    if (count <= 0)
        return tr("the free short addresses from %1 up").arg(given.front() + 1);
    const QString named = tr("short address(es) %1", nullptr, int(given.size())).arg(addressRanges(given));
    if (int(given.size()) >= count)
        return named;
    return tr("%1, and %n more get none, as no other short address is free", nullptr, count - int(given.size()))
        .arg(named);
}

QString DaliDiscoveryHelperEngine::keptAddressesQuestion() const
{
    const std::vector<DaliBallastLedger::Missing> silent = keptBallasts();
    const AddressSet kept = silentAddresses();
    // Which of the kept addresses the new ballasts would take when given them.
    std::vector<int> takenOver;
    const int count = unaddressedCount();
    for (const int address : addressesGiven({}, count > 0 ? count : AddressCount))
        if (kept.test(std::size_t(address)))
            takenOver.push_back(address);
    const QString intro = tr("This will assign an address to all ballasts that don't have one. The ballast(s) at "
                             "short address(es) %1 did not answer: removed or without power.",
                             nullptr, int(silent.size()))
                              .arg(addressList(silent));
    // Each part counts what it names: the ballasts that did not answer, the
    // new ballasts, and those of them that take a kept address.
    const auto newGet = [&](const AddressSet& keeping) {
        if (count <= 0)
            return tr("the new ballasts get %1").arg(newAddressesText(keeping));
        return tr("the new ballast(s) get(s) %1", nullptr, count).arg(newAddressesText(keeping));
    };
    // Fewer new ballasts than free addresses below the kept ones: both
    // answers number them alike, and the question says so.
    const QString answers =
        takenOver.empty()
            ? tr("Keep their addresses for their fixtures, or give them to new ballasts too: either way %1.", nullptr,
                 int(silent.size()))
                  .arg(newGet(kept))
            : tr("Keep their addresses for their fixtures, and %1; or give them to new ballasts too, and %2, and %3.",
                 nullptr, int(silent.size()))
                  .arg(newGet(kept), newGet({}),
                       tr("the new ballast(s) at %1 answer(s) to the patch of the fixture(s) whose ballast(s) did "
                          "not answer there until you patch again",
                          nullptr, int(takenOver.size()))
                           .arg(addressRanges(takenOver)));
    return intro + QLatin1Char(' ') + answers;
}

QString DaliDiscoveryHelperEngine::clashResolutionText(int address) const
{
    // As the controller does it: the ballast with the lowest random address
    // keeps the short address, the next goes to the first free one after it
    // that no fixture keeps, the next to the one after that.
    const DaliBallastModel* model = ballastModel();
    const AddressSet kept = silentAddresses();
    int target = -1;
    for (int i = 1; model && i < AddressCount && target < 0; ++i) {
        const int candidate = (address + i) % AddressCount;
        const DaliBallastState state = model->state(candidate);
        if ((state == DaliBallastState::Free || state == DaliBallastState::Unknown) && !kept.test(std::size_t(candidate)))
            target = candidate;
    }
    QStringList parts;
    parts << (target < 0 ? tr("More than one ballast answers at short address %1. The one with the lowest random "
                              "address keeps it; no other short address is free, so the others are left without "
                              "one.")
                               .arg(address + 1)
                         : tr("More than one ballast answers at short address %1. The one with the lowest random "
                              "address keeps it; the next moves to short address %2, the first free one after it, "
                              "and any further one to the next free one.")
                               .arg(address + 1)
                               .arg(target + 1));
    if (kept.any()) {
        const std::vector<DaliBallastLedger::Missing> silent = keptBallasts();
        parts << tr("Short address(es) %1 stay free for their fixtures, whose ballasts did not answer.", nullptr,
                    int(silent.size()))
                     .arg(addressList(silent));
    }
    const std::int32_t fixture = validAddress(address) ? patched()[std::size_t(address)] : -1;
    if (fixture >= 0)
        parts << tr("Fixture %1, patched at %2, follows its own ballast wherever it ends: Patch moves it there.")
                     .arg(fixtureName(fixture))
                     .arg(address + 1);
    parts << tr("The result names where each ballast went.");
    return parts.join(QLatin1Char(' '));
}

std::vector<int> DaliDiscoveryHelperEngine::newBallasts() const
{
    const DaliBallastLedger::Found found = foundSet();
    const DaliBallastLedger::Matches matched = matches();
    const std::vector<DaliBallastLedger::Missing> candidates = replacementCandidates();
    std::vector<int> result;
    for (int address = 0; address < AddressCount; ++address) {
        if (!found.test(std::size_t(address)) || matched[std::size_t(address)].fixture >= 0)
            continue;
        const bool told = std::any_of(candidates.begin(), candidates.end(),
                                      [&](const DaliBallastLedger::Missing& each) { return each.address == address; });
        if (!told)
            result.push_back(address);
    }
    return result;
}

std::array<DaliDiscoveryHelperEngine::BallastMark, DaliDiscoveryHelperEngine::AddressCount>
DaliDiscoveryHelperEngine::ballastMarks() const
{
    std::array<BallastMark, AddressCount> marks;
    const DaliBallastLedger::Found found = foundSet();
    const DaliBallastLedger::Matches matched = matches();
    for (int address = 0; address < AddressCount; ++address) {
        const DaliBallastLedger::Match& match = matched[std::size_t(address)];
        BallastMark& mark = marks[std::size_t(address)];
        if (!found.test(std::size_t(address)))
            continue;
        if (match.fixture < 0) {
            mark = {tr("New"), tr("New: not in the project yet")};
        } else if (match.moved(address)) {
            mark = {tr("Moved from %1").arg(match.patchedAt + 1),
                    tr("Moved from %1: fixture %2").arg(match.patchedAt + 1).arg(fixtureName(match.fixture))};
        } else {
            mark = {tr("Kept"), tr("Kept: fixture %1").arg(fixtureName(match.fixture))};
        }
    }
    // A ballast numbered now at the address of one that did not answer is
    // new, and in that one's place: its row tells both, as the list holds
    // one row for each address.
    for (const DaliBallastLedger::Missing& each : replacementCandidates())
        marks[std::size_t(each.address)] =
            addressedHere(each.address)
                ? BallastMark{tr("Replaced"),
                              tr("Replaced: a new ballast addressed now where fixture %1's ballast did not answer "
                                 "(removed or without power)")
                                  .arg(fixtureName(each.fixture))}
                : BallastMark{tr("Replaced"), tr("Replaced: a new ballast where fixture %1's ballast did not answer")
                                                  .arg(fixtureName(each.fixture))};
    // A ballast of the project moved to where another did not answer: its
    // row says that one's fate too.
    for (const DaliBallastLedger::Missing& each : silentBallasts())
        if (found.test(std::size_t(each.address)) && matched[std::size_t(each.address)].fixture >= 0) {
            BallastMark& mark = marks[std::size_t(each.address)];
            mark.words += QStringLiteral(". ") + silentText(each);
        }
    return marks;
}

DaliDiscoveryHelperEngine::BallastMark DaliDiscoveryHelperEngine::unaddressedMark() const
{
    const DaliBallastModel* model = ballastModel();
    return {tr("New, no address"), model && model->firstFreeAddress() != -1
                                       ? tr("New: without a short address. Address ballasts gives it one.")
                                       : tr("New: without a short address, and every short address of this bus is "
                                            "in use.")};
}

QString DaliDiscoveryHelperEngine::patchedText(int address) const
{
    if (!validAddress(address))
        return tr("Not patched: a fixture is patched at a short address, and this ballast has none.");
    const std::int32_t fixture = patched()[std::size_t(address)];
    return fixture >= 0 ? tr("Patched to fixture %1 at short address %2.").arg(fixtureName(fixture)).arg(address + 1)
                        : tr("Not patched: no fixture is patched at short address %1.").arg(address + 1);
}

std::vector<DaliBallastLedger::Missing> DaliDiscoveryHelperEngine::replacementCandidates() const
{
    const DaliBallastModel* model = ballastModel();
    std::vector<DaliBallastLedger::Missing> result;
    if (!model)
        return result;
    const DaliBallastLedger::Matches matched = matches();
    for (const DaliBallastLedger::Missing& each : missingBallasts())
        if (model->state(each.address) == DaliBallastState::Addressed && matched[std::size_t(each.address)].fixture < 0)
            result.push_back(each);
    return result;
}

DaliBallastLedger::Matches DaliDiscoveryHelperEngine::patchMatches() const
{
    DaliBallastLedger::Matches result = matches();
    for (const DaliBallastLedger::Missing& each : replacementCandidates())
        if (!m_patchedAsNew.test(std::size_t(each.address)))
            result[std::size_t(each.address)] = {each.fixture, each.address};
    return result;
}

bool DaliDiscoveryHelperEngine::isReplacement(std::int32_t fixture) const
{
    const std::vector<DaliBallastLedger::Missing> candidates = replacementCandidates();
    return std::any_of(candidates.begin(), candidates.end(), [&](const DaliBallastLedger::Missing& each) {
        return each.fixture == fixture && !m_patchedAsNew.test(std::size_t(each.address));
    });
}

bool DaliDiscoveryHelperEngine::replacedNotGiven(int address) const
{
    // A ballast numbered in this run there replaces the silent one as much
    // as one found there already numbered: its row says Replaced either way.
    if (!validAddress(address) || !m_patchedAsNew.test(std::size_t(address)))
        return false;
    const std::vector<DaliBallastLedger::Missing> candidates = replacementCandidates();
    return std::any_of(candidates.begin(), candidates.end(),
                       [&](const DaliBallastLedger::Missing& each) { return each.address == address; });
}

bool DaliDiscoveryHelperEngine::givesOldFixture(int address) const
{
    return validAddress(address) && !m_patchedAsNew.test(std::size_t(address));
}

void DaliDiscoveryHelperEngine::setGivesOldFixture(int address, bool give)
{
    if (validAddress(address))
        m_patchedAsNew.set(std::size_t(address), !give);
}

bool DaliDiscoveryHelperEngine::addressedHere(int address) const
{
    return validAddress(address) && foundSet().test(std::size_t(address))
           && m_ledger.isAddressedHere(randoms()[std::size_t(address)]);
}

int DaliDiscoveryHelperEngine::unaddressedCount() const
{
    return m_device->unaddressedCount();
}

QString DaliDiscoveryHelperEngine::unaddressedText() const
{
    const int count = unaddressedCount();
    if (count <= 0)
        return {};
    return tr("Patch leaves the %n ballast(s) without a short address unpatched: a fixture is patched at a short "
              "address.",
              nullptr, count);
}

QString DaliDiscoveryHelperEngine::replacementChoiceText(const DaliBallastLedger::Missing& ballast, bool give) const
{
    if (give)
        return tr("Fixture %1 keeps its place, groups and scenes and drives the new ballast at short address %2.")
            .arg(fixtureName(ballast.fixture))
            .arg(ballast.address + 1);
    return tr("A new fixture, not placed on a plan and in no group, takes short address %1.").arg(ballast.address + 1)
           + QLatin1Char(' ') + deletesText({ballast.fixture});
}

QString DaliDiscoveryHelperEngine::addressList(const std::vector<DaliBallastLedger::Missing>& ballasts) const
{
    QStringList texts;
    for (const DaliBallastLedger::Missing& each : ballasts)
        texts << tr("%1 (fixture %2)").arg(each.address + 1).arg(fixtureName(each.fixture));
    return joined(texts);
}

QString DaliDiscoveryHelperEngine::fixtureAtList(const std::vector<DaliBallastLedger::Missing>& ballasts) const
{
    QStringList texts;
    for (const DaliBallastLedger::Missing& each : ballasts)
        texts << tr("fixture %1 at %2").arg(fixtureName(each.fixture)).arg(each.address + 1);
    return joined(texts);
}

QString DaliDiscoveryHelperEngine::joined(QStringList names) const
{
    if (names.size() < 2)
        return names.join(QString());
    const QString last = names.takeLast();
    return tr("%1 and %2").arg(names.join(QStringLiteral(", ")), last);
}

QString DaliDiscoveryHelperEngine::fixtureList(const std::vector<std::int32_t>& fixtures) const
{
    // A bus of 64 would name too many for a card: the first few, then how
    // many more.
    constexpr int Named = 5;
    QStringList names;
    for (std::size_t i = 0; i < fixtures.size() && i < std::size_t(Named); ++i)
        names << fixtureName(fixtures[i]);
    const int more = int(fixtures.size()) - int(names.size());
    if (more > 0)
        return tr("%1 and %n more", nullptr, more).arg(names.join(QStringLiteral(", ")));
    return joined(names);
}

QString DaliDiscoveryHelperEngine::deletesText(const std::vector<std::int32_t>& fixtures) const
{
    if (fixtures.empty())
        return tr("Deletes no fixture.");
    // Only a fixture on no plan goes out of the project with its patch; one
    // placed on a plan stays there, without patch, as the summary says after.
    std::vector<std::int32_t> deleted;
    std::vector<std::int32_t> unpatched;
    for (const std::int32_t fixture : fixtures)
        (UsageTracker::hasFixtureInstances(std::uint32_t(fixture)) ? unpatched : deleted).push_back(fixture);
    QStringList parts;
    if (!deleted.empty())
        parts << tr("Deletes fixture(s) %1.", nullptr, int(deleted.size())).arg(fixtureList(deleted));
    if (!unpatched.empty())
        parts << tr("Takes fixture(s) %1 off the patch, left on the plan without patch.", nullptr,
                    int(unpatched.size()))
                     .arg(fixtureList(unpatched));
    return parts.join(QLatin1Char(' '));
}

DaliDiscoveryHelperEngine::PatchChoiceFixtures DaliDiscoveryHelperEngine::patchChoiceFixtures() const
{
    PatchChoiceFixtures fixtures;
    const DaliBallastLedger::Matches matched = matches();
    fixtures.found = int(std::count_if(matched.begin(), matched.end(),
                                       [](const DaliBallastLedger::Match& match) { return match.fixture >= 0; }));
    // Discarding takes off every fixture not found again; keeping only those
    // whose short address another ballast answers at now. A fixture given
    // to the new ballast that replaced its own stays with either.
    for (const DaliBallastLedger::Missing& each : DaliBallastLedger::missing(matched, patched()))
        if (!isReplacement(each.fixture))
            fixtures.notFound.push_back(each.fixture);
    const DaliBallastModel* model = ballastModel();
    for (const DaliBallastLedger::Missing& each : missingBallasts())
        if (model && model->state(each.address) == DaliBallastState::Addressed && !isReplacement(each.fixture))
            fixtures.taken.push_back(each.fixture);
    const std::vector<DaliBallastLedger::Missing> candidates = replacementCandidates();
    for (const DaliBallastLedger::Missing& each : candidates) {
        if (isReplacement(each.fixture))
            fixtures.given.push_back(each.fixture);
        if (m_patchedAsNew.test(std::size_t(each.address)))
            ++fixtures.newOnes;
    }
    return fixtures;
}

QString DaliDiscoveryHelperEngine::patchChoiceText(bool discard) const
{
    const PatchChoiceFixtures fixtures = patchChoiceFixtures();
    const int found = fixtures.found;
    // Both answers begin with their counts, so that they differ at a glance.
    const int kept = found + int(fixtures.given.size());
    const QString discarding =
        tr("Clears this bus's patch and patches the ballasts found anew; the %n fixture(s) found again stay.", nullptr,
           found);
    const QString keeping = tr("Keeps the patch where no ballast answers or several share a short address, and "
                               "patches the ballasts found over the rest; the %n fixture(s) found again stay.",
                               nullptr, found);
    const int notFound = int(fixtures.notFound.size());
    const int taken = int(fixtures.taken.size());
    QString text = discard ? keepsAndDrops(kept, notFound) + QLatin1Char(' ') + discarding + QLatin1Char(' ')
                                 + deletesText(fixtures.notFound)
                           : keepsAndDrops(kept + notFound - taken, taken) + QLatin1Char(' ') + keeping
                                 + QLatin1Char(' ') + deletesText(fixtures.taken);
    if (!fixtures.given.empty())
        text += QLatin1Char(' ')
                + tr("Fixture(s) %1 stay with the new ballasts at their short addresses.", nullptr,
                     int(fixtures.given.size()))
                      .arg(fixtureList(fixtures.given));
    if (!discard && fixtures.newOnes > 0)
        text += QLatin1Char(' ')
                + tr("%n new ballast(s) answer at their short addresses now, so keeping the patch cannot keep the "
                     "fixture(s) patched there either.",
                     nullptr, fixtures.newOnes);
    return text;
}

QString DaliDiscoveryHelperEngine::patchChoicesAlikeText() const
{
    // Keeping keeps more only where no ballast answers or several share an
    // address; without such a fixture both answers count the same, and the
    // user is told why once, over both, rather than left to compare two long
    // texts that read alike.
    const PatchChoiceFixtures fixtures = patchChoiceFixtures();
    if (fixtures.notFound.size() != fixtures.taken.size())
        return {};
    return tr("Both answers patch this bus alike now: no fixture is patched where no ballast answers or several "
              "share a short address. They differ only for a ballast of the project left without a type on the type "
              "page: discarding takes its fixture off the patch, keeping leaves it patched.");
}

QString DaliDiscoveryHelperEngine::keepsAndDrops(int kept, int dropped) const
{
    // The dropped ones are counted as fixtures, never as a bare number: the
    // answer names fixtures by their numbers next to it.
    return tr("Keeps %n fixture(s)", nullptr, kept)
           + (dropped > 0 ? tr("; %n fixture(s) leave(s) the patch.", nullptr, dropped) : tr(", drops none."));
}

QString DaliDiscoveryHelperEngine::summaryText() const
{
    const PatchSummary& summary = m_summary;
    const auto name = [&](std::int32_t fixture) {
        const auto known = summary.names.find(fixture);
        return known != summary.names.end() ? known->second : fixtureName(fixture);
    };
    const auto names = [&](const std::vector<DaliBallastLedger::Missing>& list) {
        QStringList texts;
        for (const DaliBallastLedger::Missing& each : list)
            texts << tr("fixture %1 at %2").arg(name(each.fixture)).arg(each.address + 1);
        return texts.join(QStringLiteral(", "));
    };
    QStringList parts;
    if (!summary.changed) {
        parts << (summary.removedKept.empty() && summary.replaced.empty()
                      ? tr("Every ballast answered where its fixture is patched: nothing was changed.")
                      : tr("The patch was not changed."));
    } else if (!summary.kept.empty()) {
        // No line for none kept: a bus patched the first time had nothing to
        // keep, and what became of the others is said below.
        QStringList kept;
        for (const PatchSummary::Kept& each : summary.kept)
            kept << (each.from == each.to
                         ? tr("fixture %1 at %2").arg(name(each.fixture)).arg(each.to + 1)
                         : tr("fixture %1 from %2 to %3").arg(name(each.fixture)).arg(each.from + 1).arg(each.to + 1));
        // The counts above the list say how many; each line lists them.
        parts << tr("Kept: %1.").arg(kept.join(QStringLiteral(", ")));
    }
    if (!summary.replaced.empty())
        parts << tr("Replaced: the fixture(s) of the old ballast(s) drive the new one(s) at their short address, "
                    "with their place, groups and scenes: %1.",
                    nullptr, int(summary.replaced.size()))
                     .arg(names(summary.replaced));
    if (!summary.retyped.empty()) {
        QStringList retyped;
        for (const PatchSummary::Retyped& each : summary.retyped)
            retyped << tr("fixture %1 at %2 became fixture %3")
                           .arg(name(each.fixture))
                           .arg(each.address + 1)
                           .arg(name(each.added));
        parts << tr("Patched anew with the type given, a new fixture in the old one's place: %1.")
                     .arg(retyped.join(QStringLiteral(", ")));
    }
    if (!summary.replacedAnew.empty())
        parts << replacedAnewText();
    // A replaced ballast's new fixture is told on its own line above: each
    // ballast under the one heading that says what happened to it.
    if (!summary.added.empty())
        parts << tr("Added, not placed on a plan and in no group: %1.").arg(names(summary.added));
    // Where the new fixtures are and how they get onto the plan: the
    // browser's fixture list holds them, the button shows them there.
    if (const std::size_t fresh = addedFixtures().size(); fresh > 0)
        parts << tr("The %n new fixture(s) are not placed on a plan: Show the new fixture(s) in the browser selects "
                    "them in the browser's fixture list and closes this helper; drag them from there onto the plan.",
                    nullptr, int(fresh));
    if (!summary.removedKept.empty())
        parts << tr("Removed or without power, still patched at their short address: %1.")
                         .arg(names(summary.removedKept))
                     + QLatin1Char(' ') + silentPatchText(summary.removedKept);
    if (!summary.removedDropped.empty())
        parts << tr("Removed or without power, taken off the patch and so out of the project: %1.")
                     .arg(names(summary.removedDropped));
    if (!summary.removedUnpatched.empty())
        parts << tr("Removed or without power, taken off the patch and left on the plan without patch: %1.")
                     .arg(names(summary.removedUnpatched));
    if (summary.unaddressed > 0)
        parts << (summary.roomLeft
                      ? tr("Not patched: %n ballast(s) answer without a short address, and a fixture is patched at "
                           "one. Address ballasts on the ballasts page gives them one; then patch again.",
                           nullptr, summary.unaddressed)
                      : tr("Not patched: %n ballast(s) answer without a short address, and a fixture is patched at "
                           "one. All 64 short addresses of this bus are in use: they must go on another bus.",
                           nullptr, summary.unaddressed));
    return parts.join(QLatin1Char('\n'));
}

QString DaliDiscoveryHelperEngine::summaryCounts() const
{
    const PatchSummary& summary = m_summary;
    QStringList lines;
    if (summary.changed && !summary.kept.empty())
        lines << tr("Kept: %n ballast(s)", nullptr, int(summary.kept.size()));
    // Each count is of ballasts, each counted once under what happened to
    // it, whatever fixture it is now (its line below names that fixture):
    // kept, replaced (given the old fixture or patched as a new one),
    // patched anew with another type, new, not answering.
    const int replaced = int(summary.replaced.size() + summary.replacedAnew.size());
    if (replaced > 0)
        lines << tr("Replaced: %n ballast(s)", nullptr, replaced);
    if (!summary.retyped.empty())
        lines << tr("Patched anew with another type: %n ballast(s)", nullptr, int(summary.retyped.size()));
    const std::size_t added = summary.added.size();
    if (added > 0)
        lines << tr("Added: %n new ballast(s)", nullptr, int(added));
    const int removed =
        int(summary.removedKept.size() + summary.removedDropped.size() + summary.removedUnpatched.size());
    if (removed > 0)
        lines << tr("Removed or without power: %n ballast(s)", nullptr, removed);
    if (summary.unaddressed > 0)
        lines << tr("Not patched: %n ballast(s) without a short address", nullptr, summary.unaddressed);
    return lines.join(QLatin1Char('\n'));
}

QString DaliDiscoveryHelperEngine::silentPatchText(const std::vector<DaliBallastLedger::Missing>& kept) const
{
    // Kept patch plays as any patch does: the levels still go out to the
    // short address, so that a ballast only without power lights again once
    // it has power. Until then the fixture lights nothing, which the line
    // says rather than let the plan's levels stand for lamps.
    std::vector<int> addresses;
    for (const DaliBallastLedger::Missing& each : kept)
        addresses.push_back(each.address);
    return tr("The fixture(s) drive(s) no ballast now: the levels go to short address(es) %1, where no ballast "
              "answers, and light nothing until a ballast answers there again.",
              nullptr, int(kept.size()))
        .arg(addressRanges(addresses));
}

QString DaliDiscoveryHelperEngine::replacedAnewText() const
{
    const PatchSummary& summary = m_summary;
    const auto name = [&](std::int32_t fixture) {
        const auto known = summary.names.find(fixture);
        return known != summary.names.end() ? known->second : fixtureName(fixture);
    };
    // One sentence for each: what the new ballast is, and what became of
    // the fixture its old one drove.
    QStringList lines;
    for (const PatchSummary::ReplacedAnew& each : summary.replacedAnew) {
        const QString old = name(each.fixture);
        if (each.added >= 0)
            lines << (each.onPlan ? tr("Replaced at %1: the new ballast there is the new fixture %2, not placed on a "
                                       "plan and in no group, and fixture %3, which the old ballast drove, stays on "
                                       "the plan without patch, driving no light (struck through there while the "
                                       "plan shows what plays).")
                                  : tr("Replaced at %1: the new ballast there is the new fixture %2, and fixture %3, "
                                       "which the old ballast drove, is out of the project."))
                         .arg(each.address + 1)
                         .arg(name(each.added), old);
        else
            lines << (each.onPlan ? tr("Replaced at %1: the new ballast there was given no type and is not patched, "
                                       "and fixture %2, which the old ballast drove, stays on the plan without patch, "
                                       "driving no light (struck through there while the plan shows what plays).")
                                  : tr("Replaced at %1: the new ballast there was given no type and is not patched, "
                                       "and fixture %2, which the old ballast drove, is out of the project."))
                         .arg(each.address + 1)
                         .arg(old);
    }
    return lines.join(QLatin1Char('\n'));
}

QString DaliDiscoveryHelperEngine::summaryHeading() const
{
    const PatchSummary& summary = m_summary;
    QStringList listed;
    if (summary.changed && !summary.kept.empty())
        listed << tr("kept");
    if (!summary.replaced.empty() || !summary.replacedAnew.empty())
        listed << tr("replaced");
    if (!summary.retyped.empty())
        listed << tr("patched anew");
    if (!summary.added.empty())
        listed << tr("added");
    if (!summary.removedKept.empty() || !summary.removedDropped.empty() || !summary.removedUnpatched.empty())
        listed << tr("removed");
    // Nothing changed: the summary says so itself.
    if (!summary.changed || listed.isEmpty())
        return {};
    const QString last = listed.takeLast();
    const QString words = listed.isEmpty() ? last : tr("%1 and %2").arg(listed.join(QStringLiteral(", ")), last);
    return tr("What the patch %1:").arg(words);
}

std::vector<std::int32_t> DaliDiscoveryHelperEngine::addedFixtures() const
{
    std::vector<std::int32_t> result;
    for (const DaliBallastLedger::Missing& each : m_summary.added)
        if (each.fixture >= 0)
            result.push_back(each.fixture);
    for (const PatchSummary::Retyped& each : m_summary.retyped)
        if (each.added >= 0)
            result.push_back(each.added);
    for (const PatchSummary::ReplacedAnew& each : m_summary.replacedAnew)
        if (each.added >= 0)
            result.push_back(each.added);
    return result;
}

void DaliDiscoveryHelperEngine::selectAddedFixtures()
{
    Pellin::Bitvector fixtures;
    for (const std::int32_t fixture : addedFixtures()) {
        if (fixtures.size() <= std::size_t(fixture))
            fixtures.resize(std::size_t(fixture) + 1);
        fixtures.set(std::size_t(fixture));
    }
    m_services.selection.selectFixtures(fixtures, SelectionManager::ClearAndSelect);
}

QString DaliDiscoveryHelperEngine::readdressAllRefusal() const
{
    const int gear = m_device->gearCount();
    if (gear < 0)
        return tr("How many ballasts this bus holds is not known: the last discovery of it did not run to its end. "
                  "Discover again before readdressing all. Nothing was changed.");
    if (gear <= AddressCount)
        return {};
    // Address ballasts is offered only while a short address is free: on a
    // full bus the only way is another bus.
    const DaliBallastModel* model = ballastModel();
    const bool room = model && model->firstFreeAddress() != -1;
    if (m_device->isGearCountAMinimum())
        return (room ? tr("This bus holds at least %1 ballasts (more than one answers at some short address, and "
                          "how many share it is not known) and a DALI bus has %2 short addresses: readdressing all "
                          "would leave at least %3 of them without an address. Nothing was changed. Move %3 or more "
                          "ballasts to another bus, or use Address ballasts to number those that fit.")
                     : tr("This bus holds at least %1 ballasts (more than one answers at some short address, and "
                          "how many share it is not known) and a DALI bus has %2 short addresses: readdressing all "
                          "would leave at least %3 of them without an address. Nothing was changed. Every short "
                          "address is in use: move %3 or more ballasts to another bus."))
            .arg(gear)
            .arg(AddressCount)
            .arg(gear - AddressCount);
    return (room ? tr("This bus holds %1 ballasts and a DALI bus has %2 short addresses: readdressing all would "
                      "leave %3 of them without an address. Nothing was changed. Move %3 ballasts to another bus, "
                      "or use Address ballasts to number those that fit.")
                 : tr("This bus holds %1 ballasts and a DALI bus has %2 short addresses: readdressing all would "
                      "leave %3 of them without an address. Nothing was changed. Every short address is in use: "
                      "move %3 ballasts to another bus."))
        .arg(gear)
        .arg(AddressCount)
        .arg(gear - AddressCount);
}

QString DaliDiscoveryHelperEngine::readdressAllQuestion() const
{
    // Ballasts sharing a short address answer as one: only a lower bound of
    // them is known, and more than the bus's addresses may turn up.
    if (m_device->isGearCountAMinimum())
        return tr("This bus holds at least %1 ballasts for its %2 short addresses: more than one answers at some "
                  "short address, and how many share it is not known. Every ballast loses its short address and "
                  "gets a new one; any beyond the %2 are named without one. The fixtures patched to them follow "
                  "their ballasts when you patch.")
            .arg(m_device->gearCount())
            .arg(AddressCount);
    return tr("This bus holds %1 ballasts for its %2 short addresses. Every ballast loses its short address and "
              "gets a new one; the fixtures patched to them follow their ballasts when you patch.")
        .arg(m_device->gearCount())
        .arg(AddressCount);
}

QString DaliDiscoveryHelperEngine::staleText() const
{
    if (!m_device->isResultStale())
        return {};
    return tr("The ballasts shown are from a run that stopped before its end, so the bus may differ from them. "
              "Discover again first.");
}

void DaliDiscoveryHelperEngine::updateSelection(const AddressSet& selected, const AddressSet& deselected)
{
    m_selection = (m_selection & ~deselected) | selected;
    emit selectionChanged();
}

Qt::CheckState DaliDiscoveryHelperEngine::typeCheckState(const FixtureModelKey& key) const
{
    int carrying = 0;
    const int selected = int(m_selection.count());
    for (int address = 0; address < AddressCount; ++address)
        if (m_selection.test(std::size_t(address)) && m_types[std::size_t(address)] == key)
            ++carrying;
    if (selected == 0 || carrying == 0)
        return Qt::Unchecked;
    return carrying == selected ? Qt::Checked : Qt::PartiallyChecked;
}

void DaliDiscoveryHelperEngine::assignTypeToSelection(const FixtureModelKey& key)
{
    const DaliBallastModel* model = ballastModel();
    for (int address = 0; address < AddressCount; ++address)
        if (m_selection.test(std::size_t(address)) && model && model->addressedSet().test(std::size_t(address)))
            m_types[std::size_t(address)] = key;
    emit assignedTypesChanged();
}

FixtureModelKey DaliDiscoveryHelperEngine::assignedType(int address) const
{
    return validAddress(address) ? m_types[std::size_t(address)] : FixtureModelKey();
}

QString DaliDiscoveryHelperEngine::ballastTypeName(int address) const
{
    const FixtureModelKey key = assignedType(address);
    if (key.isModeKey())
        if (const FixtureModel* model = m_services.library.findDefinition(key))
            return model->getSpec().displayName();
    // A ballast that is a fixture of the project: kept as patched when the
    // patch is kept, else it leaves the patch with no type given.
    const std::int32_t fixture = validAddress(address) ? patchMatches()[std::size_t(address)].fixture : -1;
    if (fixture >= 0)
        return m_discardExistingPatch ? tr("Unassigned: fixture %1 leaves the patch").arg(fixtureName(fixture))
                                      : tr("Patched to fixture %1").arg(fixtureName(fixture));
    return tr("Unassigned");
}

bool DaliDiscoveryHelperEngine::hasAssignedTypes() const
{
    return std::any_of(m_types.begin(), m_types.end(), [](const FixtureModelKey& key) { return key.isModeKey(); });
}

bool DaliDiscoveryHelperEngine::hasExistingPatch() const
{
    const auto universe = Archive::findCommittedObject<Universe>(m_universe);
    return universe && !universe->getPatchRecords().empty();
}

void DaliDiscoveryHelperEngine::detectSingleType()
{
    FixtureModelKey found;
    int count = 0;
    for (const FixtureLibrary::Entry& entry : m_services.library.getEntries()) {
        const FixtureModel* model = m_services.library.findDefinition(entry.key);
        if (!model || model->getSpec().modelClass != FixtureModelSpec::ClassDali
            || model->getChannelCount(std::uint64_t(-1), true) != 1)
            continue;
        found = entry.key;
        ++count;
    }
    m_singleType = count == 1 ? found : FixtureModelKey();
}

QString DaliDiscoveryHelperEngine::singleTypeName() const
{
    const FixtureModel* model = m_services.library.findDefinition(m_singleType);
    return model ? model->getSpec().name : QString();
}

void DaliDiscoveryHelperEngine::assignSingleTypeToAll()
{
    m_types.fill(FixtureModelKey());
    const DaliBallastModel* model = ballastModel();
    const DaliBallastLedger::Matches matched = patchMatches();
    for (int address = 0; address < AddressCount; ++address) {
        if (model && model->clashSet().test(std::size_t(address)))
            continue;
        // A fixture of the project stays of its type.
        const std::int32_t fixture = matched[std::size_t(address)].fixture;
        m_types[std::size_t(address)] = fixture >= 0 ? fixtureKey(fixture) : m_singleType;
    }
    emit assignedTypesChanged();
}

namespace {

// DALI models patch in one point; the first is theirs. The commit patches
// with the project's own model where it holds one (as the fixtures have
// it), so its point is taken first; the library's only for a model it adds.
std::uint64_t patchPointOf(const FixtureLibrary& library, const FixtureModelKey& key)
{
    const std::uint32_t projectId = UsageTracker::getFixtureModelId(key.getWord());
    if (const auto model = Archive::findCommittedObject<FixtureModel>(projectId);
        model && !model->getPatchMap().empty())
        return model->getPatchMap().front().first;
    if (const FixtureModel* model = library.findDefinition(key); model && !model->getPatchMap().empty())
        return model->getPatchMap().front().first;
    return 0;
}

} // namespace

bool DaliDiscoveryHelperEngine::commit()
{
    const auto universe = Archive::findCommittedObject<Universe>(m_universe);
    const DaliBallastModel* model = ballastModel();
    if (!universe)
        return false;
    const AddressSet addressed = model ? model->addressedSet() : AddressSet();
    const AddressSet clashes = model ? model->clashSet() : AddressSet();
    const DaliBallastLedger::Matches matched = patchMatches();
    const DaliBallastLedger::Randoms found = randoms();
    PatchSummary summary;
    DiscoveryResult discovery;
    std::vector<std::int32_t> kept;
    for (int address = 0; address < AddressCount; ++address) {
        const DaliBallastLedger::Match& match = matched[std::size_t(address)];
        FixtureModelKey key = m_types[std::size_t(address)];
        // Keeping the patch keeps a fixture found again that was given no type.
        if (!key.isModeKey() && match.fixture >= 0 && !m_discardExistingPatch && !clashes.test(std::size_t(address)))
            key = fixtureKey(match.fixture);
        if (!addressed.test(std::size_t(address)) || !key.isModeKey())
            continue;
        DiscoveredFixture device;
        device.start = std::uint32_t(address);
        device.mode = patchPointOf(m_services.library, key);
        device.modelKey = key;
        device.ballastRandom = found[std::size_t(address)];
        // The ballast is that fixture still, unless the user gave it another type.
        if (match.fixture >= 0 && fixtureKey(match.fixture) == key) {
            device.matchedFixture = match.fixture;
            kept.push_back(match.fixture);
            if (isReplacement(match.fixture))
                summary.replaced.push_back({address, match.fixture});
            else
                summary.kept.push_back({match.fixture, match.patchedAt, address});
        } else if (match.fixture >= 0) {
            summary.retyped.push_back({address, match.fixture, -1});
        } else {
            summary.added.push_back({address, -1});
        }
        discovery.devices.push_back(device);
        discovery.channels.addFootprint(std::uint32_t(address), 1);
    }
    discovery.recordsBallasts = true;
    PatchRecordContainer existing;
    for (const PatchRecordContainer::Entry& entry :
         m_patchCache.entries().entriesOfUniverse(std::int32_t(m_universe))) {
        const bool clean =
            entry.address < AddressCount && addressed.test(entry.address) && !clashes.test(entry.address);
        // A kept fixture that moved comes off its old address.
        const bool follows = std::find(kept.begin(), kept.end(), entry.objectId) != kept.end();
        if (m_discardExistingPatch || clean || follows)
            existing.append(entry);
    }
    noteRemoved(summary, existing);
    for (const PatchRecordContainer::Entry& entry :
         m_patchCache.entries().entriesOfUniverse(std::int32_t(m_universe)))
        summary.names[entry.objectId] = fixtureName(entry.objectId);
    summary.changed = changesPatch(discovery, existing) || changesBallasts(discovery);
    summary.unaddressed = std::max(unaddressedCount(), 0);
    summary.roomLeft = model && model->firstFreeAddress() != -1;
    // Nothing to patch at all is refused as before; the same patch again
    // is no change.
    if (!summary.changed && !discovery.devices.empty()) {
        // Patching every ballast as it is patched already: no command, so
        // that the project is not marked changed.
        m_summary = summary;
        return true;
    }
    auto command = std::make_unique<CommitDiscoveredFixturesCommand>(
        m_universe, discovery, existing, m_services.library, m_patchCache, m_services.commands);
    if (!m_services.undo.push(command))
        return false;
    // The new fixtures, as the patch holds them now.
    const DaliBallastLedger::Patched now = patched();
    for (DaliBallastLedger::Missing& each : summary.added)
        each.fixture = now[std::size_t(each.address)];
    for (PatchSummary::Retyped& each : summary.retyped)
        each.added = now[std::size_t(each.address)];
    for (PatchSummary::ReplacedAnew& each : summary.replacedAnew)
        each.added = now[std::size_t(each.address)];
    m_summary = summary;
    return true;
}

void DaliDiscoveryHelperEngine::noteRemoved(PatchSummary& summary, const PatchRecordContainer& takenOut) const
{
    for (const DaliBallastLedger::Missing& each : missingBallasts()) {
        // Its fixture went to the new ballast, as such or as another type.
        const bool given =
            std::any_of(summary.replaced.begin(), summary.replaced.end(),
                        [&](const DaliBallastLedger::Missing& replaced) { return replaced == each; })
            || std::any_of(summary.retyped.begin(), summary.retyped.end(),
                           [&](const PatchSummary::Retyped& retyped) { return retyped.fixture == each.fixture; });
        if (given)
            continue;
        const bool off =
            std::any_of(takenOut.begin(), takenOut.end(),
                        [&](const PatchRecordContainer::Entry& entry) { return entry.objectId == each.fixture; });
        // A new ballast answers in its place, patched anew as the user
        // chose: the ballast there is present, never told as removed.
        if (off && replacedNotGiven(each.address)) {
            summary.replacedAnew.push_back(
                {each.address, each.fixture, -1, UsageTracker::hasFixtureInstances(std::uint32_t(each.fixture))});
            std::erase_if(summary.added, [&](const DaliBallastLedger::Missing& added) {
                return added.address == each.address;
            });
            continue;
        }
        // A fixture placed on a plan stays in the project without patch.
        if (!off)
            summary.removedKept.push_back(each);
        else if (UsageTracker::hasFixtureInstances(std::uint32_t(each.fixture)))
            summary.removedUnpatched.push_back(each);
        else
            summary.removedDropped.push_back(each);
    }
}

bool DaliDiscoveryHelperEngine::changesBallasts(const DiscoveryResult& discovery) const
{
    // A fixture kept at its address whose project-held ballast is another
    // one now (given to the new ballast that replaced it). One the project
    // holds no ballast for is no change: the project stays as it was saved.
    const std::vector<DaliBallastLedger::Commissioned> stored = commissioned();
    for (const DiscoveredFixture& device : discovery.devices) {
        if (device.matchedFixture < 0 || device.ballastRandom > DaliCommissionedBallasts::HighestRandom)
            continue;
        const bool differs = std::any_of(stored.begin(), stored.end(), [&](const DaliBallastLedger::Commissioned& each) {
            const bool names = each.fixture == device.matchedFixture || each.address == int(device.start)
                               || each.random == device.ballastRandom;
            const bool same = each.fixture == device.matchedFixture && each.address == int(device.start)
                              && each.random == device.ballastRandom;
            return names && !same;
        });
        if (differs)
            return true;
    }
    return false;
}

bool DaliDiscoveryHelperEngine::changesPatch(const DiscoveryResult& discovery,
                                             const PatchRecordContainer& takenOut) const
{
    // Unchanged when every record taken out is put back as it was: each
    // device its fixture's own, at the same address and patch point.
    if (takenOut.size() != discovery.devices.size())
        return true;
    for (const DiscoveredFixture& device : discovery.devices) {
        const bool same = device.matchedFixture >= 0
                          && std::any_of(takenOut.begin(), takenOut.end(), [&](const PatchRecordContainer::Entry& entry) {
                                 return entry.objectId == device.matchedFixture && entry.address == device.start
                                        && entry.patchPoint == device.mode && entry.containerId < 0;
                             });
        if (!same)
            return true;
    }
    return false;
}
