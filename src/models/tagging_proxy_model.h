#pragma once

// The rows of a tag tree or an object list as the tagging editor shows them:
// each row's array, whether it is (or carries) the hovered tag, the
// selection's check state for it and, for objects, their tags' names.

#include <QIdentityProxyModel>

namespace Tagging {
class DisplayDataCache;
} // namespace Tagging

class TaggingProxyModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    static constexpr int ArrayRole = 512;
    static constexpr int HighlightRole = 513;
    static constexpr int CheckStateRole = 514;
    static constexpr int TagNamesRole = 515;

    TaggingProxyModel(Tagging::DisplayDataCache* cache, int arrayRole, int idRole, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void notifyIndexChanged(const QModelIndex& index);
    void notifyRangeChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);

private:
    int arrayOf(const QModelIndex& index) const;

    Tagging::DisplayDataCache* m_cache;
    int m_arrayRole;
    int m_idRole;
};
