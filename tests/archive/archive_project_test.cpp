// The project base: its modified flag and identity, announced through hooks.

#include "archive/archive_project.h"

#include <gtest/gtest.h>

#include <vector>

namespace ArchiveProjectTestFile {

// Records each hook call in order, so a test can check both the values announced and how often. It
// also supplies the overrides the base needs to be instantiated.
class RecordingProject : public ArchiveProject
{
public:
    std::vector<bool> modifiedCalls;
    std::vector<QUuid> uuidCalls;

    RecordingProject() : ArchiveProject(false, 6) {}
    QUuid projectUuid() const override { return getProjectUuid(); }
    QString projectsRootFolder() const override { return QString(); }

protected:
    void modifiedChanged(bool modified) override { modifiedCalls.push_back(modified); }
    void projectUuidChanged(const QUuid& uuid) override { uuidCalls.push_back(uuid); }
};

TEST(ArchiveProject, HooksRunOnlyWhenTheValueChanges)
{
    RecordingProject project;
    // A new project is already unmodified, so setting false announces nothing. Of the four calls
    // only the first true and the last false change the flag, which gives {true, false}.
    project.setModified(false);
    EXPECT_TRUE(project.modifiedCalls.empty());
    project.setModified(true);
    project.setModified(true);
    project.setModified(false);
    EXPECT_EQ(project.modifiedCalls, std::vector<bool>({true, false}));
    EXPECT_FALSE(project.isModified());

    const QUuid uuid = QUuid::createUuid();
    project.setProjectUuid(QUuid());
    EXPECT_TRUE(project.uuidCalls.empty());
    project.setProjectUuid(uuid);
    // Rebuilding the id from its bytes gives a separate but equal QUuid, so the comparison has to
    // be by value for the hook to stay silent.
    project.setProjectUuid(QUuid::fromRfc4122(uuid.toRfc4122()));
    EXPECT_EQ(project.uuidCalls, std::vector<QUuid>({uuid}));
    EXPECT_EQ(project.getProjectUuid(), uuid);
}

} // namespace ArchiveProjectTestFile
