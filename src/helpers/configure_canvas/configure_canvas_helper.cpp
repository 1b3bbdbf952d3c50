/*
 * Wires the canvas pages to shared models and decides how the user moves between them. An edit
 * started in the background model opens the image pages; from there Next passes through
 * defaultNext(), "Commit" through canFinish() and Cancel through canCancel(). Arriving at either
 * of the two non-image pages ends an unfinished edit, so the ways out of the image pages need no
 * clean-up of their own.
 */
#include "helpers/configure_canvas/configure_canvas_helper.h"

#include "helpers/browse_for_canvas_image_helper_page.h"
#include "helpers/canvas_backgrounds_helper_page.h"
#include "helpers/canvas_properties_helper_page.h"
#include "helpers/helper_undo_manager.h"
#include "helpers/set_image_clip_rect_helper_page.h"
#include "helpers/set_image_scale_helper_page.h"
#include "models/project_background_element_model.h"
#include "pellin_core/length_unit.h"
#include "plan/edit_background_element_scene.h"
#include "property_models/background_element_property_model.h"
#include "property_models/canvas_property_model.h"

#include <QAbstractSpinBox>
#include <QAction>

#include <memory>

ConfigureCanvasHelper::ConfigureCanvasHelper(UndoFramework& undo, CanvasPropertyModel& canvas, DialogService& dialogs,
                                             VersionedSettings& settings, QWidget* parent)
    : HelperWidget(std::make_unique<HelperUndoManager>(undo), parent)
    , m_canvas(canvas)
{
    setObjectName(QStringLiteral("configureCanvasHelper"));
    // Created in order of need: the background model and the edit scene take the image properties
    // by reference, and the pages below take all of these.
    m_properties = new BackgroundElementPropertyModel(m_canvas, this);
    m_backgrounds = new ProjectBackgroundElementModel(undo, *m_properties, this);
    connect(m_backgrounds, &BackgroundElementModel::editStarted, this, &ConfigureCanvasHelper::onEditStarted);
    connect(m_backgrounds->editBackgroundAction(), &QAction::triggered, this, [this] { goToPage(BackgroundsPage); });
    m_editScene = new EditBackgroundElementScene(*m_properties, this);

    m_propertiesPage = new CanvasPropertiesHelperPage(*this, m_canvas, *m_backgrounds);
    m_propertiesPage->setButtonMask(HelperNavigation::Finish | HelperNavigation::Cancel);
    m_backgroundsPage = new CanvasBackgroundsHelperPage(*this, m_canvas, *m_backgrounds);
    m_backgroundsPage->setButtonMask(HelperNavigation::Back | HelperNavigation::Finish | HelperNavigation::Cancel);
    m_browsePage = new BrowseForCanvasImageHelperPage(dialogs, *this, *m_properties, settings);
    // No Back here: Cancel is the way out, and canCancel() turns it into a return to an earlier
    // page.
    m_browsePage->setButtonMask(HelperNavigation::Next | HelperNavigation::Cancel);
    m_scalePage = new SetImageScaleHelperPage(*this, m_canvas, *m_properties, *m_editScene);
    m_scalePage->setButtonMask(HelperNavigation::Back | HelperNavigation::Next | HelperNavigation::Cancel);
    m_cropPage = new SetImageClipRectHelperPage(*this, *m_properties, *m_editScene);
    m_cropPage->setButtonMask(HelperNavigation::Back | HelperNavigation::Finish | HelperNavigation::Cancel);
    addPage(PropertiesPage, m_propertiesPage);
    addPage(BackgroundsPage, m_backgroundsPage);
    addPage(BrowsePage, m_browsePage);
    addPage(ScalePage, m_scalePage);
    addPage(CropPage, m_cropPage);

    connect(this, &HelperWidget::pageChanged, this, &ConfigureCanvasHelper::onPageChanged);
    // Both calls reach into the pages and models, so everything has to be created before them.
    retranslate();
    styleChanged();
    goToPage(PropertiesPage);
}

ConfigureCanvasHelper::~ConfigureCanvasHelper() = default;

void ConfigureCanvasHelper::retranslate()
{
    setWindowTitle(tr("Configure Canvas"));
    setTitle(tr("Configure Canvas"));
    m_cropPage->setFinishButtonText(tr("Commit"));
    m_backgrounds->retranslate();
    undoManager()->text = tr("Configure Canvas");
    HelperWidget::retranslate();
}

void ConfigureCanvasHelper::styleChanged()
{
    m_backgrounds->updateStyle();
    m_properties->updateIcons();
    m_editScene->setBackgroundBrush(palette().brush(QPalette::Current, QPalette::Base));
}

// findChildren() searches the whole tree below the helper, so boxes on pages that are not showing
// are settled too.
void ConfigureCanvasHelper::settleTyping()
{
    // A box sends a typed value when it loses the focus or is hidden; sent
    // while the dialog hides, it would edit the project after the run was
    // closed, outside its undo step.
    for (QAbstractSpinBox* box : findChildren<QAbstractSpinBox*>())
        box->interpretText();
}

void ConfigureCanvasHelper::accept()
{
    settleTyping();
    HelperWidget::accept();
}

// A value still being typed is settled on Cancel as well, so that it belongs to the recorded run
// and is reverted with the rest.
void ConfigureCanvasHelper::reject()
{
    settleTyping();
    HelperWidget::reject();
}

// With no image yet, the edit may start before the backgrounds page was ever visited. That page is
// therefore passed in ahead of the image page, which gives canFinish() a page to go back to after
// the commit.
void ConfigureCanvasHelper::onEditStarted()
{
    // Leaving the image pages leads back to the backgrounds page.
    if (m_backgrounds->elementCount() != 0)
        goToPage(BrowsePage);
    else
        goToPages({BackgroundsPage, BrowsePage});
}

// Cancels the edit that is still open when the user comes back from the image pages. That is why
// canFinish() commits before it changes the page: the other way round, the image would be dropped.
void ConfigureCanvasHelper::onPageChanged(HelperPageId id)
{
    if (id == PropertiesPage || id == BackgroundsPage)
        m_backgrounds->cancelEdit();
}

void ConfigureCanvasHelper::defaultNext(HelperPageId id)
{
    if (id == BrowsePage) {
        // The unit is read at each Next, so a change made on the first page counts. With Inches
        // the way is image, scale, crop; with None it is image, crop, as there is no real length
        // to enter.
        const auto unit = m_canvas.value(CanvasPropertyModel::Units).value<Pellin::LengthUnit>();
        goToPage(unit == Pellin::LengthUnit::None ? CropPage : ScalePage);
    } else if (id == ScalePage) {
        goToPage(CropPage);
    }
}

// False keeps the helper open. On the crop page that is the answer in both cases: after a
// successful commit the backgrounds page shows, after a failed one the crop page stays.
bool ConfigureCanvasHelper::canFinish()
{
    if (getCurrentPage() != m_cropPage)
        return true;
    // "Commit" adds the image and keeps the helper open for the next one.
    if (m_backgrounds->commitEdit())
        goBackToPage(BackgroundsPage);
    return false;
}

bool ConfigureCanvasHelper::canCancel()
{
    const HelperPage* current = getCurrentPage();
    if (current == m_browsePage || current == m_scalePage || current == m_cropPage) {
        // Cancel on an image page gives up that image only, not the run. With one or more images
        // already there it leads to the backgrounds page, with none to the properties page, and
        // onPageChanged() then cancels the edit.
        goBackToPage(m_backgrounds->elementCount() != 0 ? BackgroundsPage : PropertiesPage);
        return false;
    }
    return HelperWidget::canCancel();
}
