/*
 * Builds a row for each replacement candidate the engine reports and passes each answer straight
 * back to the engine. Rows are torn down and built anew whenever the page is activated; the
 * answers survive because the engine holds them and rebuild reads them back. applyTexts words a
 * row when it is built, when its answer changes and on retranslate. m_list only points at the
 * widgets, which belong to the widget that carries the column.
 */
#include "helpers/dali_discovery/dali_ballast_replacement_page.h"

#include "helpers/dali_discovery/dali_discovery_helper_engine.h"
#include "helpers/header_over_scrolled_column.h"
#include "helpers/helper_widget.h"
#include "style/vesko_header_label.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

DaliBallastReplacementPage::DaliBallastReplacementPage(HelperWidget& helper, DaliDiscoveryHelperEngine& engine)
    : HelperPage(helper)
    , m_engine(engine)
    , m_header(new VeskoHeaderLabel(this))
{
    setObjectName(QStringLiteral("daliBallastReplacementPage"));
    m_rows = layOutHeaderOverScrolledColumn(*this, *m_header);
    // There are no rows until onActivated, so this words only the header, for a count of 0.
    retranslate();
}

void DaliBallastReplacementPage::retranslate()
{
    const int count = int(m_list.size());
    m_header->setTitle(tr("%n new ballast(s) answer where the project's ballasts did not.", nullptr, count));
    // The text has no %n, but the count still lets a translation choose between singular and
    // plural.
    m_header->setSubtitle(tr("Choose for each new ballast whether it takes over the fixture of the ballast it "
                             "replaced, then press Next.",
                             nullptr, count));
    for (Row& row : m_list)
        applyTexts(row);
}

void DaliBallastReplacementPage::applyTexts(Row& row) const
{
    const DaliBallastLedger::Missing ballast{row.address, row.fixture};
    row.name->setText(m_engine.addressedHere(row.address)
                          ? tr("Short address %1: a ballast addressed now, where fixture %2's ballast did not answer")
                                .arg(row.address + 1)
                                .arg(m_engine.fixtureName(row.fixture))
                          : tr("Short address %1: a new ballast, where fixture %2's ballast did not answer")
                                .arg(row.address + 1)
                                .arg(m_engine.fixtureName(row.fixture)));
    row.give->setText(tr("Give it fixture %1").arg(m_engine.fixtureName(row.fixture)));
    row.fresh->setText(tr("Patch it as a new fixture"));
    // This describes the answer checked at the moment, so the buttons must be set before
    // applyTexts runs.
    row.description->setText(m_engine.replacementChoiceText(ballast, row.give->isChecked()));
}

void DaliBallastReplacementPage::rebuild()
{
    // The list goes first because its rows point at the widgets deleted next.
    m_list.clear();
    // takeAt only detaches an item, so the widget and its layout item are both deleted here.
    // Spacings and the final stretch have no widget, and deleting null does nothing.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QWidget* container = m_rows->parentWidget();
    for (const DaliBallastLedger::Missing& each : m_engine.replacementCandidates()) {
        Row row;
        row.address = each.address;
        row.fixture = each.fixture;
        row.name = new QLabel(container);
        row.name->setWordWrap(true);
        row.give = new QRadioButton(container);
        // Object names carry the address as shown, so address 0 gives daliGiveOldFixture1.
        row.give->setObjectName(QStringLiteral("daliGiveOldFixture%1").arg(each.address + 1));
        row.fresh = new QRadioButton(container);
        row.fresh->setObjectName(QStringLiteral("daliPatchAsNewFixture%1").arg(each.address + 1));
        // Each row's two answers exclude each other, not those of the others.
        auto* group = new QButtonGroup(row.give);
        // The group is a child of the first button and is deleted with it on the next rebuild.
        group->addButton(row.give);
        group->addButton(row.fresh);
        (m_engine.givesOldFixture(each.address) ? row.give : row.fresh)->setChecked(true);
        row.description = new QLabel(container);
        row.description->setWordWrap(true);
        // Worded and styled before the layout sizes the answers to their
        // words.
        applyTexts(row);
        for (QWidget* widget : {static_cast<QWidget*>(row.name), static_cast<QWidget*>(row.give),
                                static_cast<QWidget*>(row.fresh), static_cast<QWidget*>(row.description)}) {
            m_rows->addWidget(widget);
            // Shown now, not at the layout's later turn: the rows are
            // answered as soon as the page is.
            widget->show();
        }
        m_rows->addSpacing(fontMetrics().lineSpacing());
        // The handler keeps the address and not the row, because this row is a local that ends
        // with the loop turn and its copy in m_list can move as the list grows.
        const int address = each.address;
        // Connected after the stored answer is checked, so restoring it does not write back to the
        // engine. One button is enough to listen to: choosing the other answer unchecks this one,
        // and give arrives as false.
        connect(row.give, &QRadioButton::toggled, this, [this, address](bool give) {
            m_engine.setGivesOldFixture(address, give);
            for (Row& shown : m_list)
                if (shown.address == address)
                    applyTexts(shown);
        });
        m_list.push_back(row);
    }
    m_rows->addStretch(1);
    // The former proxy was deleted with the old rows, so it is set again each time. It is the
    // checked button of the first row, so that taking focus does not suggest the other answer.
    if (m_list.empty())
        setFocusProxy(nullptr);
    else
        setFocusProxy(m_list.front().give->isChecked() ? m_list.front().give : m_list.front().fresh);
    // The header's count is taken from m_list, so this has to wait until the rows are in.
    retranslate();
}

void DaliBallastReplacementPage::onActivated()
{
    // The ballasts named follow the last discovery, with the answers given.
    rebuild();
    // Without rows there is no proxy, and the focus stays where it is.
    if (QWidget* first = focusProxy())
        first->setFocus(Qt::OtherFocusReason);
}

// The pointer leads into m_list and holds only until the next rebuild.
const DaliBallastReplacementPage::Row* DaliBallastReplacementPage::rowAt(int address) const
{
    for (const Row& row : m_list)
        if (row.address == address)
            return &row;
    return nullptr;
}

// The buttons are replaced on each activation, so fetch them again after the page is shown anew.
QRadioButton* DaliBallastReplacementPage::choiceButton(int address, bool give) const
{
    const Row* row = rowAt(address);
    return row ? (give ? row->give : row->fresh) : nullptr;
}

QLabel* DaliBallastReplacementPage::rowDescription(int address) const
{
    const Row* row = rowAt(address);
    return row ? row->description : nullptr;
}
