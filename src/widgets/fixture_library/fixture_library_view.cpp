#include "widgets/fixture_library/fixture_library_view.h"

#include "models/fixture_model_model.h"
#include "plan/fixture_painter.h"

namespace {

FixtureModelKey keyOf(const QModelIndex& index)
{
    const QVariant value = index.data(FixtureModelModel::KeyRole);
    return value.canConvert<FixtureModelKey>() ? value.value<FixtureModelKey>() : FixtureModelKey();
}

} // namespace

FixtureLibraryView::FixtureLibraryView(FixturePainter& painter, QWidget* parent)
    : PainterLibraryView(parent), m_painter(painter)
{
    setObjectName(QStringLiteral("fixtureLibraryView"));
    connect(&m_painter, &FixturePainter::policyChanged, viewport(), qOverload<>(&QWidget::update));
    // Chosen by a key, the type is placed by keys: its preview shows where
    // Return places it, with no pointer over the plan to bring it there.
    connect(this, &PainterLibraryView::chosenByKey, this, [this] { m_painter.showAtKeyCursor(); });
}

FixtureLibraryView::~FixtureLibraryView() = default;

void FixtureLibraryView::itemClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const FixtureModelKey key = keyOf(index);
    const FixtureModelKey* armed = m_painter.fixtureModelKey();
    if (armed && *armed == key)
        m_painter.endPolicy();
    else if (key.isValid())
        m_painter.startPlacingModel(key);
}

void FixtureLibraryView::startDragOf(const QModelIndex& index)
{
    if (!index.isValid() || !(index.flags() & Qt::ItemIsDragEnabled))
        return;
    // The painter refuses a key without a model and a mode.
    m_painter.dragModel(keyOf(index), this);
}
