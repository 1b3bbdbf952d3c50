/*
 * Puts a filtered view of the preset library into a combo box and opens a pop-up of its own in
 * place of the combo's list. The library model feeds the sort and filter proxy, and the proxy is
 * the combo's model, so combo rows are proxy rows and comboRowOf turns an id into one. A pick in
 * the pop-up and a call from code both end in setCurrentIndex, whose change signal becomes
 * presetActivated.
 */
#include "widgets/scene/preset_template_library_widget.h"

#include "editors/vesko_preset_library.h"
#include "editors/vesko_preset_library_model.h"
#include "widgets/scene/preset_template_library_popup.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace {

constexpr int PresetTemplateIdRole = PresetTemplates::LibraryModel::IdRole;

} // namespace

PresetTemplateLibraryWidget::PresetTemplateLibraryWidget(VeskoPresetLibrary* library, const SpaceMetaData& spaces,
                                                         QWidget* parent)
    : QComboBox(parent)
    , m_library(library)
{
    setObjectName(QStringLiteral("presetTemplateLibrary"));
    // A change to no row at all yields NoTemplate and is not announced.
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        const PresetTemplates::PresetTemplateId id = currentPresetTemplateId();
        if (id != NoTemplate)
            emit presetActivated(id);
    });
    m_libraryModel = new VeskoPresetLibraryModel(library, spaces, this);
    m_comboProxy = new VeskoPresetLibrarySortFilterModel(library, this);
    m_comboProxy->setSourceModel(m_libraryModel);
    setModel(m_comboProxy);
    m_popup = new Popup(library, this);
    connect(m_popup, &Popup::itemSelected, this, [this](const QModelIndex& index) {
        hidePopup();
        setCurrentIndex(index.row());
    });
}

PresetTemplateLibraryWidget::~PresetTemplateLibraryWidget() = default;

PresetTemplates::PresetTemplateId PresetTemplateLibraryWidget::currentPresetTemplateId() const
{
    // With no current row the data is an invalid QVariant; toUInt alone would turn that into 0,
    // which could pass for an id.
    const QVariant id = currentData(PresetTemplateIdRole);
    return id.isValid() ? PresetTemplates::PresetTemplateId(id.toUInt()) : NoTemplate;
}

int PresetTemplateLibraryWidget::comboRowOf(PresetTemplates::PresetTemplateId id) const
{
    // An id the filter hides maps to an invalid index and so to -1, which setCurrentIndex takes as
    // no selection.
    const QModelIndex row = m_comboProxy->mapFromSource(m_libraryModel->indexOfType(id));
    return row.isValid() && row.column() >= 0 ? row.row() : -1;
}

template <typename Change>
void PresetTemplateLibraryWidget::changeFilter(Change change)
{
    // Read before the change, because filtering renumbers the rows: a template at row 5 with three
    // rows filtered out ahead of it ends up at row 2.
    const PresetTemplates::PresetTemplateId id = currentPresetTemplateId();
    {
        // While rows come and go the combo box may pass through other current rows; blocked, these
        // do not reach presetActivated.
        const QSignalBlocker blocker(this);
        change();
    }
    setCurrentIndex(comboRowOf(id));
}

void PresetTemplateLibraryWidget::setTimelineMode(bool on)
{
    changeFilter([this, on] {
        m_comboProxy->setKinds(on ? VeskoPresetLibrarySortFilterModel::Effects
                                        | VeskoPresetLibrarySortFilterModel::StaticScenes
                                        | VeskoPresetLibrarySortFilterModel::Media
                                  : VeskoPresetLibrarySortFilterModel::Effects | VeskoPresetLibrarySortFilterModel::Media);
    });
    m_popup->setTimelineMode(on);
    m_popup->updateSegments();
    if (!on && m_popup->page() != Popup::PresetsPage)
        m_popup->setPage(Popup::PresetsPage);
}

void PresetTemplateLibraryWidget::setSpaceId(int spaceId)
{
    changeFilter([this, spaceId] {
        m_comboProxy->setSpaceId(spaceId);
        m_popup->scenesProxy()->setSpaceId(spaceId);
    });
}

void PresetTemplateLibraryWidget::setSelectionSpace(const SelectionSpace& space)
{
    changeFilter([this, &space] {
        m_comboProxy->setSelectionSpace(space);
        m_popup->scenesProxy()->setSelectionSpace(space);
    });
}

void PresetTemplateLibraryWidget::setCurrentPresetTemplateId(PresetTemplates::PresetTemplateId id)
{
    setCurrentIndex(comboRowOf(id));
}

void PresetTemplateLibraryWidget::selectPresetTemplate(PresetTemplates::PresetTemplateId id)
{
    int row = comboRowOf(id);
    if (row < 0 && m_library)
        row = comboRowOf(m_library->findTypeByUuid(m_library->defaultTemplateUuid()));
    setCurrentIndex(row);
}

void PresetTemplateLibraryWidget::showPopup()
{
    // Item, selection and page are set while the pop-up is still hidden. QComboBox::showPopup is
    // not called, so the built-in list stays closed.
    m_popup->setCurrentItem(model()->index(currentIndex(), 0));
    m_popup->selectCurrentItem();
    m_popup->showCurrentItemPage();
    placePopup();
    if (QLayout* layout = m_popup->layout())
        layout->invalidate();
    m_popup->show();
    m_popup->setFocus(Qt::OtherFocusReason);
}

void PresetTemplateLibraryWidget::placePopup()
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect list = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxListBoxPopup, this);
    const QPoint at = mapToGlobal(list.bottomLeft());
    m_popup->move(at);
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    // With the screen's bottom at 1079 and the pop-up's top at 900 it may be 179 high; a top below
    // the bottom gives 0, not a negative height.
    if (shown)
        m_popup->setMaximumHeight(std::max(0, shown->availableGeometry().bottom() - at.y()));
    m_popup->setFixedWidth(width());
}

void PresetTemplateLibraryWidget::hidePopup()
{
    m_popup->hide();
    QComboBox::hidePopup();
}
