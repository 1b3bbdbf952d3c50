/*
 * Keeps a typed list of Art-Net addresses and a set of part boxes showing the same thing, with the
 * text as the one source. A user edit of the text goes to onTextChanged(), which parses it,
 * refreshes the boxes through showBoxes() and hands the list to setPending(). A change in a box or
 * the check box goes to onBoxesChanged(), which writes the text and then takes that same path.
 * showBoxes() holds the boxes' signals while it sets them, so the two directions never feed each
 * other in a loop.
 */
#include "helpers/configure_outputs/create_art_net_universe_helper_page.h"

#include "style/universe_range_edit.h"
#include "style/vesko_title_label.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <array>
#include <initializer_list>
#include <optional>

namespace {

// The maxima passed in below bound the address: 127 * 256 + 15 * 16 + 15 = 32767.
QSpinBox* makeArtNetPartBox(int maximum, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setRange(0, maximum);
    return box;
}

} // namespace

CreateArtNetUniverseHelperPage::CreateArtNetUniverseHelperPage(HelperWidget& helper, QAbstractItemModel& universes)
    : CreateUniverseHelperPage(helper, universes, OutputProtocol::ArtNet)
    , m_netLabel(new QLabel(this))
    , m_subNetLabel(new QLabel(this))
    , m_universeLabel(new QLabel(this))
    , m_netBox(makeArtNetPartBox(127, this))
    , m_subNetBox(makeArtNetPartBox(15, this))
    , m_universeBox(makeArtNetPartBox(15, this))
    , m_wholeSubNetBox(new QCheckBox(this))
{
    setObjectName(QStringLiteral("createArtNetUniversePage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_universesLabel);
    layout->addWidget(m_rangeEdit);
    layout->addSpacing(10);
    auto* grid = new QGridLayout;
    grid->addWidget(m_netLabel, 0, 0);
    grid->addWidget(m_subNetLabel, 0, 1);
    grid->addWidget(m_universeLabel, 0, 2);
    grid->addWidget(m_netBox, 1, 0);
    grid->addWidget(m_subNetBox, 1, 1);
    grid->addWidget(m_universeBox, 1, 2);
    // Each caption names the field under it: Alt with its letter goes there.
    m_universesLabel->setBuddy(m_rangeEdit);
    m_netLabel->setBuddy(m_netBox);
    m_subNetLabel->setBuddy(m_subNetBox);
    m_universeLabel->setBuddy(m_universeBox);
    grid->addWidget(m_wholeSubNetBox, 2, 0, 1, 3);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addWidget(m_messageLabel);
    setTabOrder(m_rangeEdit, m_netBox);
    setTabOrder(m_netBox, m_subNetBox);
    setTabOrder(m_subNetBox, m_universeBox);
    setTabOrder(m_universeBox, m_wholeSubNetBox);

    // textEdited comes from the user's typing only, not from setText(), so text written by
    // onBoxesChanged() does not arrive here a second time.
    connect(m_rangeEdit, &QLineEdit::textEdited, this, &CreateArtNetUniverseHelperPage::onTextChanged);
    for (QSpinBox* box : {m_netBox, m_subNetBox, m_universeBox})
        connect(box, &QSpinBox::valueChanged, this, &CreateArtNetUniverseHelperPage::onBoxesChanged);
    connect(m_wholeSubNetBox, &QCheckBox::toggled, this, [this](bool whole) {
        // Runs only for the user's clicks, as showBoxes() blocks this signal and sets the universe
        // box's enabled state itself.
        m_universeBox->setEnabled(!whole);
        onBoxesChanged();
    });
    retranslate();
}

void CreateArtNetUniverseHelperPage::retranslate()
{
    m_title->setText(tr("Add Art-Net Outputs"));
    m_universesLabel->setText(tr("Universes"));
    m_netLabel->setText(tr("Net"));
    m_subNetLabel->setText(tr("Sub-Net"));
    m_universeLabel->setText(tr("Universe"));
    m_wholeSubNetBox->setText(tr("All universes in sub-net"));
    m_rangeEdit->setPlaceholderText(tr("e.g. 1-4, 8, 10"));
    updateMessage();
}

void CreateArtNetUniverseHelperPage::onActivated()
{
    // Leaving the page empties the text in the base class, which knows nothing of the boxes:
    // parsing again here brings them back in line with it.
    onTextChanged();
    m_rangeEdit->selectAll();
}

bool CreateArtNetUniverseHelperPage::isWholeSubNet(const QList<Universe::Address>& addresses)
{
    // Looks only at the count and at bits 0xF0 of neighbours: 16-31 all give 0x10 and pass, while
    // 8-23 fails at 16, where 0x00 turns to 0x10.
    if (addresses.size() != 16)
        return false;
    for (qsizetype i = 1; i < addresses.size(); ++i)
        if ((addresses[i].getNumber() & 0xF0) != (addresses[i - 1].getNumber() & 0xF0))
            return false;
    return true;
}

void CreateArtNetUniverseHelperPage::onBoxesChanged()
{
    // Net fills the bits from 8 up and Sub-Net bits 4 to 7, leaving the low four for the universe.
    // Net 1 and Sub-Net 2 give 256 + 32 = 288; with universe 5 the text is "293", with the whole
    // sub-net checked it is "288-303".
    const std::uint32_t base = ((std::uint32_t(m_netBox->value()) * 256) & 0x7FFF)
                               | ((std::uint32_t(m_subNetBox->value()) * 16) & 0xFF);
    const QString text = m_wholeSubNetBox->isChecked()
                             ? QStringLiteral("%1-%2").arg(base).arg(base + 15)
                             : QString::number(base | (std::uint32_t(m_universeBox->value()) & 0xF));
    {
        const QSignalBlocker blocker(m_rangeEdit);
        m_rangeEdit->setText(text);
    }
    // setText() emits no textEdited, so the new text has to be parsed by this direct call or the
    // pending list would keep the old addresses.
    onTextChanged();
}

void CreateArtNetUniverseHelperPage::onTextChanged()
{
    // Repeats go before the boxes are chosen, so "5, 5" still counts as one address and shows its
    // parts.
    const QList<Universe::Address> addresses = uniqueAddresses(m_rangeEdit->universes());
    showBoxes(addresses);
    setPending(addresses);
}

void CreateArtNetUniverseHelperPage::showBoxes(const QList<Universe::Address>& addresses)
{
    // Without these, each setValue() or setChecked() below would run onBoxesChanged() with the
    // boxes half updated and overwrite the text being typed.
    const std::array<QSignalBlocker, 4> blockers = {QSignalBlocker(m_netBox), QSignalBlocker(m_subNetBox),
                                                    QSignalBlocker(m_universeBox), QSignalBlocker(m_wholeSubNetBox)};
    // A list of universes ("1-4, 8") or a text still being typed is no one
    // Net, Sub-Net and Universe: a box typed into would rewrite what the user
    // typed above, so the boxes wait until it is cleared.
    const bool shownByBoxes =
        addresses.size() == 1 || isWholeSubNet(addresses) || m_rangeEdit->text().trimmed().isEmpty();
    const QString why = shownByBoxes ? QString()
                                     : tr("The universes typed above are not one Net, Sub-Net and Universe: "
                                          "clear them to choose the parts here.");
    for (QWidget* part : std::initializer_list<QWidget*>{m_netBox, m_subNetBox, m_universeBox, m_wholeSubNetBox}) {
        part->setEnabled(shownByBoxes);
        part->setToolTip(why);
    }
    if (addresses.size() == 1) {
        // 293 is 0x125, which splits into Net 1, Sub-Net 2 and Universe 5.
        const std::uint32_t n = addresses.front().getNumber();
        m_netBox->setValue(int((n >> 8) & 0x7F));
        m_subNetBox->setValue(int((n >> 4) & 0xF));
        m_universeBox->setValue(int(n & 0xF));
        m_wholeSubNetBox->setChecked(false);
    } else if (isWholeSubNet(addresses)) {
        const std::uint32_t n = addresses.front().getNumber();
        m_netBox->setValue(int((n >> 8) & 0x7F));
        m_subNetBox->setValue(int((n >> 4) & 0xF));
        m_universeBox->clear();
        // Has to follow the loop above, which enables all four parts when the boxes can show the
        // text.
        m_universeBox->setEnabled(false);
        m_wholeSubNetBox->setChecked(true);
    } else {
        // 0 is a valid part of an address, so the boxes are blanked rather than set to 0.
        for (QSpinBox* box : {m_netBox, m_subNetBox, m_universeBox})
            box->clear();
        m_wholeSubNetBox->setChecked(false);
    }
}
