#include "helpers/choose_city_helper_page.h"

#include "helpers/helper_widget.h"
#include "pellin_widgets/input/search_field.h"
#include "scheduling/astro/location_data.h"
#include "scheduling/astro/time_zone_rule.h"
#include "scheduling/geo/city_model.h"
#include "style/vesko_item_delegate.h"
#include "style/vesko_title_label.h"

#include <QKeyEvent>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

ChooseCityHelperPage::ChooseCityHelperPage(HelperWidget& helper, Scheduling::Geo::CityModel& cities)
    : HelperPage(helper)
{
    setObjectName(QStringLiteral("chooseCityPage"));
    m_title = new VeskoTitleLabel;
    m_search = new SearchField;
    m_search->setObjectName(QStringLiteral("citySearchField"));
    m_search->installEventFilter(this);
    m_proxy = new QSortFilterProxyModel(this);
    m_proxy->setSourceModel(&cities);
    m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    // A place's other names find it too: "Rangoon" finds Yangon. Both sides
    // are compared without case or diacritics: "Tromso" finds Tromsø.
    m_proxy->setFilterRole(Scheduling::Geo::CityModel::FoldedSearchTextRole);
    connect(m_search, &QLineEdit::textChanged, m_proxy, [this](const QString& text) {
        m_proxy->setFilterFixedString(Scheduling::Geo::CityModel::searchKey(text));
    });

    m_delegate = new VeskoItemDelegate(this);
    m_list = new QListView;
    m_list->setObjectName(QStringLiteral("cityList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setMouseTracking(true);
    m_list->setFocusPolicy(Qt::ClickFocus);
    m_list->setFocusProxy(m_search);
    m_list->setModel(m_proxy);
    m_list->setItemDelegate(m_delegate);
    connect(m_list, &QAbstractItemView::clicked, this, &ChooseCityHelperPage::chooseCity);
    connect(m_list, &QAbstractItemView::activated, this, &ChooseCityHelperPage::chooseCity);
    setFocusProxy(m_search);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_search);
    layout->addWidget(m_list, 1);
    retranslate();
}

void ChooseCityHelperPage::retranslate()
{
    m_title->setText(tr("Choose a city"));
    m_list->setAccessibleName(tr("Cities"));
}

void ChooseCityHelperPage::chooseCity(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    emit citySelected(Scheduling::Geo::CityModel::locationAt(index));
}

bool ChooseCityHelperPage::handleSearchKey(int key)
{
    const int rows = m_proxy->rowCount();
    const QModelIndex current = m_list->currentIndex();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (current.isValid())
            chooseCity(current);
        return true;
    case Qt::Key_Down:
        if (rows > 0 && !current.isValid())
            m_list->setCurrentIndex(m_proxy->index(0, 0));
        else if (current.isValid() && current.row() + 1 < rows)
            m_list->setCurrentIndex(m_proxy->index(current.row() + 1, 0));
        return true;
    case Qt::Key_Up:
        if (rows > 0 && !current.isValid())
            m_list->setCurrentIndex(m_proxy->index(rows - 1, 0));
        else if (current.isValid() && current.row() > 0)
            m_list->setCurrentIndex(m_proxy->index(current.row() - 1, 0));
        return true;
    default:
        return false;
    }
}

bool ChooseCityHelperPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_search) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            m_list->viewport()->update();
        if (event->type() == QEvent::KeyPress && handleSearchKey(static_cast<QKeyEvent*>(event)->key()))
            return true;
    }
    return HelperPage::eventFilter(watched, event);
}
