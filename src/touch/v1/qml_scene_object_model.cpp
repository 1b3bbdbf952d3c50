/*
 * Proxies the runtime scene model row for row and keeps a vector of QmlScene objects in step with
 * it. The source's signals before a structural change open a reset, and those after it rebuild the
 * vector and close the reset. data() answers the scene role from the vector and leaves the other
 * roles to the base class.
 */
#include "touch/v1/qml_scene_object_model.h"

#include "touch/scene_object_model.h"
#include "touch/touch_scene.h"
#include "touch/v1/qml_conversions.h"
#include "touch/v1/qml_scene.h"

#include <QMetaMethod>

namespace Touch::V1 {

QmlSceneObjectModel::QmlSceneObjectModel(Touch::SceneObjectModel* source, QObject* parent)
    : QIdentityProxyModel(parent)
    , m_source(source)
{
    // The qualified call is needed because the override in this class ignores its argument. It
    // also makes the base class's own connections, so the disconnects have to follow it.
    QIdentityProxyModel::setSourceModel(m_source);
    if (m_source) {
        // Views hear one reset for every change of the rows, never the
        // change itself as well: an insertion announced after the reset
        // that already counted the row would show the row twice.
        const auto dropForwarding = [this](auto signal) {
            // An empty QMetaMethod stands for any slot, so everything that connects this signal to
            // this object goes. It must therefore run before the connects below, or it would
            // remove those too. dataChanged is not in the list and still reaches views through the
            // base class.
            disconnect(m_source, QMetaMethod::fromSignal(signal), this, QMetaMethod());
        };
        dropForwarding(&QAbstractItemModel::rowsAboutToBeInserted);
        dropForwarding(&QAbstractItemModel::rowsInserted);
        dropForwarding(&QAbstractItemModel::rowsAboutToBeRemoved);
        dropForwarding(&QAbstractItemModel::rowsRemoved);
        dropForwarding(&QAbstractItemModel::rowsAboutToBeMoved);
        dropForwarding(&QAbstractItemModel::rowsMoved);
        dropForwarding(&QAbstractItemModel::layoutAboutToBeChanged);
        dropForwarding(&QAbstractItemModel::layoutChanged);
        dropForwarding(&QAbstractItemModel::modelAboutToBeReset);
        dropForwarding(&QAbstractItemModel::modelReset);
        connect(m_source, &QAbstractItemModel::rowsAboutToBeInserted, this, &QmlSceneObjectModel::beginResetModel);
        connect(m_source, &QAbstractItemModel::rowsAboutToBeRemoved, this, &QmlSceneObjectModel::beginResetModel);
        connect(m_source, &QAbstractItemModel::rowsAboutToBeMoved, this, &QmlSceneObjectModel::beginResetModel);
        connect(m_source, &QAbstractItemModel::layoutAboutToBeChanged, this, &QmlSceneObjectModel::beginResetModel);
        connect(m_source, &QAbstractItemModel::modelAboutToBeReset, this, &QmlSceneObjectModel::beginResetModel);
        connect(m_source, &QAbstractItemModel::rowsInserted, this, &QmlSceneObjectModel::changed);
        connect(m_source, &QAbstractItemModel::rowsRemoved, this, &QmlSceneObjectModel::changed);
        connect(m_source, &QAbstractItemModel::rowsMoved, this, &QmlSceneObjectModel::changed);
        connect(m_source, &QAbstractItemModel::layoutChanged, this, &QmlSceneObjectModel::changed);
        connect(m_source, &QAbstractItemModel::modelReset, this, &QmlSceneObjectModel::changed);
    }
    rebuild();
}

QmlSceneObjectModel::~QmlSceneObjectModel() = default;

QHash<int, QByteArray> QmlSceneObjectModel::roleNames() const
{
    // The toolkit's own names, not the source's: its space-id role stays unnamed.
    QHash<int, QByteArray> names = QAbstractItemModel::roleNames();
    names.insert(SceneRole, "scene");
    names.insert(NameRole, "name");
    names.insert(NumberRole, "number");
    return names;
}

QVariant QmlSceneObjectModel::data(const QModelIndex& index, int role) const
{
    if (role != SceneRole)
        return QIdentityProxyModel::data(index, role);
    if (!index.isValid())
        return {};
    QmlScene* scene = sceneObject(index.row());
    return scene ? QVariant::fromValue(scene) : QVariant();
}

// Does nothing because the connections and the scene vector are tied to the model given at
// construction; swapping only the proxy's source would leave them on the old one.
void QmlSceneObjectModel::setSourceModel(QAbstractItemModel*)
{
}

QmlScene* QmlSceneObjectModel::sceneObject(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_scenes.size())
        return nullptr;
    return m_scenes[static_cast<std::size_t>(row)].get();
}

void QmlSceneObjectModel::rebuild()
{
    // Destroys the previous wrappers, so a pointer from sceneObject() or data() is good only until
    // the next change of the rows.
    m_scenes.clear();
    const int rows = m_source ? m_source->rowCount() : 0;
    m_scenes.reserve(static_cast<std::size_t>(rows));
    // The wrappers get no QObject parent; the unique_ptr in the vector is what deletes them.
    for (int row = 0; row < rows; ++row)
        m_scenes.push_back(std::unique_ptr<QmlScene>(keepProgramOwnership(new QmlScene(m_source->sceneAt(row), nullptr))));
}

void QmlSceneObjectModel::changed()
{
    // Has to come before endResetModel(): views read the rows again as soon as the reset ends and
    // would otherwise be given the wrappers of the old rows.
    rebuild();
    endResetModel();
}

} // namespace Touch::V1
