/*
 * Runs one extraction on a worker thread and hands the project over after joining it. The worker
 * writes the result through a reference to the member, so project and result may be touched only
 * after finish().
 */
#include "project_file/project_read_ahead.h"

#include "project_file/tarnel_editor_project.h"

ProjectReadAhead::~ProjectReadAhead()
{
    finish();
}

void ProjectReadAhead::start(std::unique_ptr<TarnelEditorProject> project, const QString& filePath)
{
    // Must come before the reset: a running worker holds a raw pointer to the old project, and
    // assigning to a joinable std::thread terminates the program.
    finish();
    m_project.reset();
    if (!project || filePath.isEmpty())
        return;
    m_project = std::move(project);
    m_filePath = filePath;
    m_result = -1;
    // The thread alone touches the project until it is joined. No question
    // can be asked from it, and no progress shown.
    m_project->setAsksToBreakLocks(false);
    m_thread = std::thread([project = m_project.get(), filePath, &result = m_result] {
        result = project->extractFrom(filePath, nullptr);
    });
}

std::unique_ptr<TarnelEditorProject> ProjectReadAhead::take(const QString& filePath)
{
    finish();
    std::unique_ptr<TarnelEditorProject> project = std::move(m_project);
    // The path is compared as text, so the caller must pass it exactly as it was given to start.
    const bool clean = project && filePath == m_filePath && m_result == WorkingFolder::Extracted
                       && project->errorText().isEmpty() && project->lockNotice().isEmpty();
    m_filePath.clear();
    m_result = -1;
    if (!clean)
        return nullptr;
    project->setAsksToBreakLocks(true);
    return project;
}

void ProjectReadAhead::finish()
{
    if (m_thread.joinable())
        m_thread.join();
}
