#pragma once

// The tags of one tag set with Add, Edit and Delete: the tags by number with
// their descriptions, renamed in place by clicking a selected tag. Add and
// Edit are reported to the page that shows the list; Delete deletes the
// selected tags with one "Delete Tags" step, and is offered only while at
// least two tags would remain. A tag added to the shown set is selected and
// scrolled to.

#include "helpers/configure_tags/configure_tags_services.h"
#include "pellin_core/id_set.h"
#include "style/object_view_action_interface.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class ObjectViewWidget;
class QAction;
class QListView;
class TagDelegate;

namespace ConfigureTags {
class TagProxyModel;
} // namespace ConfigureTags

class TagListWidget : public QWidget, public ObjectViewActionInterface
{
    Q_OBJECT

public:
    explicit TagListWidget(const ConfigureTagsServices& services, QWidget* parent = nullptr);
    ~TagListWidget() override;

    void setTagSet(std::int64_t tagSetId);
    // Off (rotary dial sets): Add and Delete are hidden, only Edit is offered.
    void setAddAndDeleteAllowed(bool allowed);

    void setAddActionText(QAction* action) override;
    void setEditActionText(QAction* action) override;
    void setDeleteActionText(QAction* action) override;

    ObjectViewWidget* objectView() const { return m_objectView; }
    QListView* listView() const { return m_view; }
    ConfigureTags::TagProxyModel* model() const { return m_model.get(); }
    const Pellin::Bitvector& selection() const { return m_selection; }
    void updateActions();

    // Asked before a deletion that would delete the scheduled events of the
    // tag that becomes its set's default; without it the deletion goes ahead.
    std::function<bool()> confirmEventDeletion;

signals:
    void newTag();
    void editTag(std::uint32_t tagId);

private:
    void setupActions();
    void setupModel();
    void deleteSelectedTags();
    void selectInserted(const QModelIndex& sourceParent, int first);
    // Whether the selection holds a set's default tag and the tag that takes
    // its place has scheduled events.
    bool deletionDeletesEvents() const;

    ConfigureTagsServices m_services;
    QListView* m_view = nullptr;
    ObjectViewWidget* m_objectView = nullptr;
    std::unique_ptr<ConfigureTags::TagProxyModel> m_model;
    TagDelegate* m_delegate = nullptr;
    Pellin::Bitvector m_selection;
    std::int64_t m_tagSetId = -1;
    bool m_addAndDeleteAllowed = true;
};
