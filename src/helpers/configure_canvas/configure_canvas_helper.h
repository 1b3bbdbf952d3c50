#pragma once

// The helper that sets up the canvas of the open project: length unit,
// canvas size and grid, and the background images (chosen from files,
// measured, cropped, ordered). Every change goes through the canvas property
// model and the background element model while the helper's undo manager
// records, so Finish keeps the whole run as one undo step "Configure Canvas"
// (none when nothing changed) and Cancel reverts it after asking.
//
// Pages: 0 canvas properties, 1 backgrounds, 2 image file, 3 scale (skipped
// without a length unit), 4 crop, whose "Commit" adds the image and returns
// to page 1.

#include "helpers/helper_widget.h"

class BackgroundElementPropertyModel;
class BrowseForCanvasImageHelperPage;
class CanvasBackgroundsHelperPage;
class CanvasPropertiesHelperPage;
class EditBackgroundElementScene;
class CanvasPropertyModel;
class DialogService;
class ProjectBackgroundElementModel;
class SetImageClipRectHelperPage;
class SetImageScaleHelperPage;
class UndoFramework;
class VersionedSettings;

class ConfigureCanvasHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId {
        PropertiesPage = 0,
        BackgroundsPage = 1,
        BrowsePage = 2,
        ScalePage = 3,
        CropPage = 4,
    };

    // The image page remembers the last image chosen in settings.
    ConfigureCanvasHelper(UndoFramework& undo, CanvasPropertyModel& canvas, DialogService& dialogs,
                          VersionedSettings& settings, QWidget* parent = nullptr);
    ~ConfigureCanvasHelper() override;

    void retranslate() override;
    void defaultNext(HelperPageId id) override;
    bool canFinish() override;
    bool canCancel() override;
    void styleChanged() override;
    void accept() override;
    void reject() override;

    CanvasPropertiesHelperPage* propertiesPage() const { return m_propertiesPage; }
    CanvasBackgroundsHelperPage* backgroundsPage() const { return m_backgroundsPage; }
    BrowseForCanvasImageHelperPage* browsePage() const { return m_browsePage; }
    SetImageScaleHelperPage* scalePage() const { return m_scalePage; }
    SetImageClipRectHelperPage* cropPage() const { return m_cropPage; }
    ProjectBackgroundElementModel& backgrounds() const { return *m_backgrounds; }
    BackgroundElementPropertyModel& imageProperties() const { return *m_properties; }
    EditBackgroundElementScene& editScene() const { return *m_editScene; }

private:
    void onEditStarted();
    void onPageChanged(HelperPageId id);
    // A value still being typed is sent while the run records.
    void settleTyping();

    CanvasPropertyModel& m_canvas;
    BackgroundElementPropertyModel* m_properties = nullptr;
    ProjectBackgroundElementModel* m_backgrounds = nullptr;
    EditBackgroundElementScene* m_editScene = nullptr;
    CanvasPropertiesHelperPage* m_propertiesPage = nullptr;
    CanvasBackgroundsHelperPage* m_backgroundsPage = nullptr;
    BrowseForCanvasImageHelperPage* m_browsePage = nullptr;
    SetImageScaleHelperPage* m_scalePage = nullptr;
    SetImageClipRectHelperPage* m_cropPage = nullptr;
};
