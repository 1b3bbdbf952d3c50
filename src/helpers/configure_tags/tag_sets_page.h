#pragma once

// The first page of the tag helper: the project's tag sets as cards in the
// order of their numbers, from which a new set is started (Add), one set
// opened (Edit, or a double click) and the selected sets deleted with their
// tags after a question (one "Delete Tags" step).

#include "helpers/configure_tags/configure_tags_services.h"
#include "helpers/helper_page.h"
#include "pellin_core/id_set.h"
#include "style/object_view_action_interface.h"

#include <cstdint>
#include <memory>

class NumberedTagSetModel;
class ObjectViewWidget;
class TagSetDelegate;
class VeskoTitleLabel;

class TagSetsPage : public HelperPage, public ObjectViewActionInterface
{
    Q_OBJECT

public:
    TagSetsPage(HelperWidget& helper, const ConfigureTagsServices& services);
    ~TagSetsPage() override;

    void retranslate() override;
    void setAddActionText(QAction* action) override;
    void setEditActionText(QAction* action) override;
    void setDeleteActionText(QAction* action) override;

    void deleteSelectedTagSets();

    ObjectViewWidget* objectView() const { return m_list; }
    NumberedTagSetModel* model() const { return m_model.get(); }
    VeskoTitleLabel* titleLabel() const { return m_title; }
    const Pellin::Bitvector& selection() const { return m_selection; }

signals:
    void createNewTagSet();
    void editTagSet(std::uint32_t tagSetId);

private:
    void createWidgets();
    void setupModel();
    void updateActionsAndTitle();
    void updateSelection();

    ConfigureTagsServices m_services;
    VeskoTitleLabel* m_title = nullptr;
    ObjectViewWidget* m_list = nullptr;
    std::unique_ptr<NumberedTagSetModel> m_model;
    Pellin::Bitvector m_selection;
};
