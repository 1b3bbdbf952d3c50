#pragma once

// The chooser of a timeline element's preset template: a combo box over the
// preset library whose list is replaced by a pop-up of its own, with pages
// for effect presets, static scenes and media clips, and a filter page that
// narrows the effects down by their category tags. What it offers follows
// the edited scene: static scenes only while a timeline scene is edited, and
// of those only the ones whose space fits the scene and the fixtures of the
// selected elements. Choosing a template says presetActivated with its id.

#include "editor/abstract_preset_template_editor.h"
#include "editors/vesko_preset_library_sort_filter_model.h"

#include <QComboBox>

#include <cstdint>

class PresetTemplateLibraryPopup;
class SpaceMetaData;
class VeskoPresetLibrary;
class VeskoPresetLibraryModel;

class PresetTemplateLibraryWidget : public QComboBox
{
    Q_OBJECT

public:
    using Popup = PresetTemplateLibraryPopup;
    using SelectionSpace = VeskoPresetLibrarySortFilterModel::SelectionSpace;
    static constexpr PresetTemplates::PresetTemplateId NoTemplate = 0xFFFF;

    // Both outlive the widget.
    PresetTemplateLibraryWidget(VeskoPresetLibrary* library, const SpaceMetaData& spaces, QWidget* parent = nullptr);
    ~PresetTemplateLibraryWidget() override;

    // Static-scene templates are offered only in timeline mode.
    void setTimelineMode(bool on);
    // The edited scene's space (-1: none).
    void setSpaceId(int spaceId);
    void setSelectionSpace(const SelectionSpace& space);
    // The id's row becomes current; none when the id is not offered.
    void setCurrentPresetTemplateId(PresetTemplates::PresetTemplateId id);
    // As above, but the library's default template when the id is not offered.
    void selectPresetTemplate(PresetTemplates::PresetTemplateId id);
    // 0xFFFF when no row is current.
    PresetTemplates::PresetTemplateId currentPresetTemplateId() const;

    void showPopup() override;
    void hidePopup() override;

    Popup* popup() const { return m_popup; }
    VeskoPresetLibrarySortFilterModel* comboProxy() const { return m_comboProxy; }

signals:
    void presetActivated(PresetTemplates::PresetTemplateId id);

private:
    // Changes a filter, then makes the template current before the change
    // current again (unblocked: a different row says presetActivated).
    template <typename Change>
    void changeFilter(Change change);
    int comboRowOf(PresetTemplates::PresetTemplateId id) const;
    void placePopup();

    VeskoPresetLibrary* m_library;
    VeskoPresetLibraryModel* m_libraryModel;
    VeskoPresetLibrarySortFilterModel* m_comboProxy;
    Popup* m_popup;
};
