/*
 * Switches pages and refills the tool bar when the scene editor reports another current scene. The
 * pages and the static-scene content are built once in the constructor; onCurrentSceneChanged then
 * clears the bar and fills it by scene type, through fillTimelineTools for timelines. The actions
 * come from outside and are only shown here, while the spacer is made anew for each timeline fill.
 */
#include "widgets/scene/scene_editor_context_widget.h"

#include "editors/scene_editor.h"
#include "editors/vesko_timeline_el_editor.h"
#include "model/programming/scene.h"
#include "widgets/scene/static_scene_context_widget.h"

#include <QAction>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

SceneEditorContextWidget::SceneEditorContextWidget(const Sources& sources, ColourPaletteModel& palettes,
                                                   QWidget* parent)
    : QWidget(parent)
    , m_sources(sources)
    , m_palettes(palettes)
    , m_toolBar(new QToolBar(this))
    , m_pages(new QStackedWidget(this))
    , m_staticPage(new QWidget(m_pages))
    , m_timelinePage(new QWidget(m_pages))
{
    setObjectName(QStringLiteral("sceneEditorContext"));
    m_toolBar->setObjectName(QStringLiteral("sceneEditorToolBar"));
    m_staticPage->setObjectName(QStringLiteral("staticScenePage"));
    m_timelinePage->setObjectName(QStringLiteral("timelinePage"));
    m_timelinePage->setFocusPolicy(Qt::StrongFocus);
    // It holds the keys when a timeline opens, before a row is chosen.
    m_timelinePage->setAccessibleName(tr("Timeline editor"));
    // The order of insertion has to match the Page enum, whose values serve as stack indexes: 0
    // empty, 1 static scene, 2 timeline.
    m_pages->addWidget(new QWidget(m_pages));
    m_pages->addWidget(m_staticPage);
    m_pages->addWidget(m_timelinePage);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar, 0);
    layout->addWidget(m_pages, 1);
    buildStaticScenePage();
    // Nothing is filled in yet: the first page added, the empty one, stays current until
    // onCurrentSceneChanged runs.
    if (m_sources.scenes)
        connect(m_sources.scenes, &SceneEditor::currentSceneChanged, this,
                &SceneEditorContextWidget::onCurrentSceneChanged);
}

SceneEditorContextWidget::~SceneEditorContextWidget() = default;

void SceneEditorContextWidget::onCurrentSceneChanged()
{
    m_toolBar->clear();
    // Clearing the bar removes its actions but leaves the spacer as a child of the bar, so it is
    // deleted here. The QPointer then turns null, which makes a second pass without a timeline in
    // between harmless.
    delete m_spacer;
    const std::uint8_t type = m_sources.scenes ? m_sources.scenes->currentSceneType() : std::uint8_t(Scene::NoType);
    switch (type) {
    case Scene::Static:
    case Scene::Dynamic:
        m_pages->setCurrentIndex(StaticScenePage);
        if (m_sources.liveOutput)
            m_toolBar->addAction(m_sources.liveOutput);
        if (m_staticScene)
            m_staticScene->resetView();
        break;
    case Scene::Timeline:
        m_pages->setCurrentIndex(TimelinePage);
        // Follows the page switch, because a hidden page could not take the focus at once.
        m_timelinePage->setFocus(Qt::OtherFocusReason);
        fillTimelineTools();
        break;
    default: m_pages->setCurrentIndex(EmptyPage); break;
    }
}

void SceneEditorContextWidget::fillTimelineTools()
{
    for (QAction* action : m_sources.transport)
        if (action)
            m_toolBar->addAction(action);
    m_toolBar->addSeparator();
    if (m_sources.liveOutput)
        m_toolBar->addAction(m_sources.liveOutput);
    m_toolBar->addSeparator();
    // The scene editor needs no null test here: without one the type is NoType, and this method is
    // not reached.
    VeskoTimelineElEditor* elements = m_sources.scenes->timelineElEditor();
    if (elements)
        m_toolBar->addAction(elements->snapAction());
    // Pushes what follows to the right end.
    auto* spacer = new QWidget(m_toolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolBar->addWidget(spacer);
    m_spacer = spacer;
    if (m_sources.addPreset)
        m_toolBar->addAction(m_sources.addPreset);
    if (elements)
        m_toolBar->addAction(elements->deleteAction());
}

void SceneEditorContextWidget::buildStaticScenePage()
{
    // Without a scene editor the page stays blank and m_staticScene null, which
    // onCurrentSceneChanged tests for.
    if (!m_sources.scenes)
        return;
    m_staticScene = new StaticSceneContextWidget(*m_sources.scenes, m_sources.scenes->liveEditor(), m_palettes,
                                                 m_staticPage, m_sources.emitterColours);
    auto* layout = new QVBoxLayout(m_staticPage);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_staticScene);
}
