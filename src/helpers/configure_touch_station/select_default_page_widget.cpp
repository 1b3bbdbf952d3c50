/*
 * Offers the default page through two combo boxes, one for the template and one for the object,
 * each showing a filtered item model. A choice is turned into a PageIdentifier, which store()
 * writes to the coordinator before refresh() sets both boxes from it again. The coordinator thus
 * holds the state and the boxes only mirror it. refresh() has to block the boxes' signals, or its
 * own index changes would come back as choices and be stored.
 */
#include "helpers/configure_touch_station/select_default_page_widget.h"

#include "helpers/configure_touch_station/fixture_page_model.h"
#include "helpers/configure_touch_station/object_filter_model.h"
#include "helpers/configure_touch_station/page_model_coordinator.h"
#include "helpers/configure_touch_station/page_template_filter_model.h"
#include "touch/default_page.h"
#include "touch/touch_page_types.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QStandardItemModel>

namespace {

using Type = Touch::PageTemplateType;

bool isFixtureTemplate(int type)
{
    return type >= 0 && type < int(Type::FixtureTemplatesEnd);
}

bool isProjectTemplate(int type)
{
    return type >= int(Type::FirstProjectTemplate) && type < int(Type::ProjectTemplatesEnd);
}

PageIdentifier identifierOf(const Touch::DefaultPage& page)
{
    PageIdentifier identifier;
    identifier.templateType = page.pageTemplate();
    // A page without a key leaves the object unset, which refresh() shows as no selected object.
    if (page.hasKey())
        identifier.object = page.key();
    return identifier;
}

// A fixture page of one object, or the theme's default page when the type
// or the object cannot make one.
PageIdentifier fixturePage(int type, const QVariant& key)
{
    // The key is tested before it is read, since value() on an unsuitable variant would quietly
    // give a default-constructed key.
    if (!isFixtureTemplate(type) || !key.canConvert<Touch::FixturePageKey>())
        return {};
    return identifierOf(Touch::DefaultPage(Type(type), key.value<Touch::FixturePageKey>()));
}

} // namespace

SelectDefaultPageWidget::SelectDefaultPageWidget(PageModelCoordinator& pages, const FixturePageModel* objects,
                                                 QWidget* parent)
    : TranslatableWidget(parent)
    , m_pages(pages)
    , m_label(new QLabel(this))
    , m_templates(new QStandardItemModel(this))
    , m_templateFilter(new PageTemplateFilterModel(this))
    , m_objects(new QStandardItemModel(this))
    , m_objectFilter(new ObjectFilterModel(this))
    , m_templateBox(new QComboBox(this))
    , m_objectBox(new QComboBox(this))
{
    m_templateBox->setObjectName(QStringLiteral("defaultPageTemplate"));
    m_objectBox->setObjectName(QStringLiteral("defaultPageObject"));
    createTemplateModel();
    createObjectModel(objects);
    m_templateFilter->setSourceModel(m_templates);
    m_objectFilter->setSourceModel(m_objects);
    m_templateBox->setModel(m_templateFilter);
    m_objectBox->setModel(m_objectFilter);
    for (QComboBox* box : {m_templateBox, m_objectBox})
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label, 0, 0, 1, 2);
    layout->addWidget(m_templateBox, 1, 0);
    layout->addWidget(m_objectBox, 1, 1);
    layout->setColumnStretch(2, 1);

    // Connected only after the boxes have their models, because setting a model can select a row
    // and that would be stored as a choice.
    connect(m_templateBox, &QComboBox::currentIndexChanged, this, &SelectDefaultPageWidget::onTemplateChosen);
    connect(m_objectBox, &QComboBox::currentIndexChanged, this, &SelectDefaultPageWidget::onObjectChosen);
    refresh();
}

SelectDefaultPageWidget::~SelectDefaultPageWidget() = default;

void SelectDefaultPageWidget::createTemplateModel()
{
    // The order here is the order in the box. The items get only their type number, which the
    // filter and findData read; their texts come from retranslate().
    for (const int type : {255, 200, 201, 202, 203, 204, 0, 1, 2, 3, 4}) {
        auto* item = new QStandardItem;
        item->setData(type, Qt::UserRole);
        m_templates->appendRow(item);
    }
}

void SelectDefaultPageWidget::createObjectModel(const FixturePageModel* objects)
{
    if (!objects)
        return;
    // Depth first, each object before the objects under it.
    std::vector<QModelIndex> pending{QModelIndex()};
    while (!pending.empty()) {
        const QModelIndex parent = pending.back();
        pending.pop_back();
        // Rows are pushed last to first because the stack hands back the newest entry. For A with
        // child A1, followed by B, it pushes B and A, takes A, pushes and takes A1, then takes B,
        // which gives A, A1, B.
        for (int row = objects->rowCount(parent) - 1; row >= 0; --row)
            pending.push_back(objects->index(row, 0, parent));
        // The invalid index stands for the root of the tree; it only starts the walk and gets no
        // item.
        if (!parent.isValid())
            continue;
        auto* item = new QStandardItem(parent.data(Qt::DisplayRole).toString());
        // The tree is flattened into a copy, with the key under the role that the box's lookups
        // use.
        item->setData(parent.data(FixturePageModel::KeyRole), Qt::UserRole);
        m_objects->appendRow(item);
    }
}

void SelectDefaultPageWidget::refresh()
{
    const PageSet& pages = m_pages.currentPages();
    const PageIdentifier& page = pages.pageIdentifier;
    // Filtering moves the boxes' current rows too: none of it is a choice.
    const QSignalBlocker templateBlocker(m_templateBox);
    const QSignalBlocker objectBlocker(m_objectBox);
    m_templateFilter->setFilter(pages);
    // The filter has to be set first, because findData sees only rows that pass it. A type that is
    // not found gives -1 and leaves the box without a selection.
    m_templateBox->setCurrentIndex(m_templateBox->findData(int(page.templateType), Qt::UserRole));
    m_objectFilter->setFilter(pages);
    m_objectBox->setCurrentIndex(page.object ? m_objectBox->findData(QVariant::fromValue(*page.object), Qt::UserRole)
                                             : -1);
    // With no object left to choose from, the second box is hidden; the count is valid only after
    // the filter was set above.
    m_objectBox->setVisible(m_objectFilter->rowCount() > 0);
}

void SelectDefaultPageWidget::onTemplateChosen()
{
    const int type = m_templateBox->currentData(Qt::UserRole).toInt();
    // The default-constructed identifier is what gets stored when the type is in neither range, as
    // for the theme's default page.
    PageIdentifier page;
    if (isProjectTemplate(type)) {
        page = identifierOf(Touch::DefaultPage(Type(type)));
    } else if (isFixtureTemplate(type)) {
        const std::set<Touch::FixturePageKey> keys = m_pages.keysWithPageTemplate(Type(type));
        // Without an object that has this template no fixture page can be formed, so nothing is
        // stored.
        if (keys.empty())
            return;
        const QVariant chosen = m_objectBox->currentData(Qt::UserRole);
        const bool chosenHasIt =
            chosen.canConvert<Touch::FixturePageKey>() && keys.count(chosen.value<Touch::FixturePageKey>()) != 0;
        // The object already selected is kept if it has the template; otherwise the first key in
        // the set's order is taken. With keys A and B, a selected B stays, while a selected C is
        // replaced by A.
        page = fixturePage(type, chosenHasIt ? chosen : QVariant::fromValue(*keys.begin()));
    }
    store(page);
}

void SelectDefaultPageWidget::onObjectChosen()
{
    // The template type comes from the stored page and not from the template box, so only the
    // object changes.
    store(fixturePage(int(m_pages.currentPages().pageIdentifier.templateType), m_objectBox->currentData(Qt::UserRole)));
}

void SelectDefaultPageWidget::store(const PageIdentifier& page)
{
    // The page is set before the pages are stored, and refresh() comes last because it reads the
    // coordinator. It also moves the object box to the object that onTemplateChosen() may have
    // picked.
    m_pages.setDefaultPage(page);
    m_pages.storeCurrentPages();
    refresh();
}

void SelectDefaultPageWidget::retranslate()
{
    m_label->setText(tr("What is the default page?"));
    for (int row = 0; row < m_templates->rowCount(); ++row) {
        QStandardItem* item = m_templates->item(row);
        const int type = item->data(Qt::UserRole).toInt();
        // The number 255 is handled here by itself and gets its own text; the others take the name
        // of their page type.
        item->setText(type == 255 ? tr("Theme's default page") : Touch::pageTemplateOptionName(Type(type)));
    }
}
