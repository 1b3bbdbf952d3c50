/*
 * Builds the protocol menu and keeps the universe count on its cards current. The integer value of
 * the protocol ties everything together: it is the card's value, the key of the tally and the
 * handle for setting a description. Changes in the universe list lead to a full recount, which
 * rewrites the descriptions.
 */
#include "helpers/configure_outputs/select_protocol_helper_page.h"

#include "model/output/universe.h"
#include "models/universe_model.h"

#include <QAbstractItemModel>

#include <array>

namespace {

constexpr std::array<OutputProtocol, 4> protocolMenuOrder = {OutputProtocol::Dmx, OutputProtocol::ArtNet,
                                                     OutputProtocol::Sacn, OutputProtocol::Kinet};

// These names are not translated, so a language change has to renew the title and descriptions but
// not the card titles.
QString protocolMenuName(OutputProtocol protocol)
{
    switch (protocol) {
    case OutputProtocol::Dmx:
        return QStringLiteral("DMX");
    case OutputProtocol::ArtNet:
        return QStringLiteral("Art-Net");
    case OutputProtocol::Sacn:
        return QStringLiteral("sACN");
    default:
        return QStringLiteral("KiNET");
    }
}

} // namespace

SelectProtocolHelperPage::SelectProtocolHelperPage(HelperWidget& helper, QAbstractItemModel& universes)
    : HelperMenuPage(helper), m_universes(universes)
{
    setObjectName(QStringLiteral("selectProtocolPage"));
    for (OutputProtocol protocol : protocolMenuOrder)
        addItem(HelperChoice{protocolMenuName(protocol), QString(), HelperChoiceKind::Navigation, int(protocol)});
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(&m_universes, signal, this, &SelectProtocolHelperPage::recount);
    connect(&m_universes, &QAbstractItemModel::modelReset, this, &SelectProtocolHelperPage::recount);
    // The cards must exist by now, since this call fills in their first descriptions.
    retranslate();
}

void SelectProtocolHelperPage::retranslate()
{
    setTitle(tr("Select a protocol"));
    recount();
}

int SelectProtocolHelperPage::universeCount(int protocol) const
{
    const auto found = m_counts.find(protocol);
    // A protocol without universes has no entry in the tally; find() reports 0 for it without
    // adding one.
    return found == m_counts.end() ? 0 : found->second;
}

void SelectProtocolHelperPage::recount()
{
    m_counts.clear();
    // Counting starts from an empty map, and operator[] begins a new key at 0: two Art-Net rows
    // and one DMX row give 2 and 1.
    for (int row = 0, rows = m_universes.rowCount(); row < rows; ++row)
        ++m_counts[m_universes.index(row, 0).data(UniverseModel::OutputTypeRole).toInt()];
    for (OutputProtocol protocol : protocolMenuOrder)
        setItemDescription(int(protocol), tr("%n universe(s)", nullptr, universeCount(int(protocol))));
}
