#pragma once

// A project with a plan layout (its space, a room inside it) and background
// images read from real image files written into a temporary resources
// folder: PNG pictures made with Qt, a file cut off in the middle, a file
// whose header claims a picture far too large to decode, and a path with no
// file. The resource manager is the project's own, so reference counts are
// those the commands keep.

#include "application/placement_project.h"
#include "media/tarnel_project_resource_manager.h"
#include "model/core/background_element.h"
#include "model/core/layout.h"
#include "operations/background_element_operations.h"
#include "operations/layout_operations.h"
#include "operations/operation_messages.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <vector>

namespace AppTest {

// Keeps what the commands tell the user instead of showing it.
class CanvasMessages : public TarnelOperations::OperationMessages
{
public:
    void show(const Message& message) override { shown.push_back(message); }
    std::vector<Message> shown;
};

class CanvasProject : public PlacementProject
{
protected:
    void SetUp() override
    {
        PlacementProject::SetUp();
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("resources")));
        edit([this] { layout = TarnelOperations::createLayout(false, resources()); });
        layoutSpace = std::uint32_t(Archive::findObject<Layout>(layout)->getSpaceId());
        index();
    }

    // Inside an edit: the project's manager, made when missing.
    static ResourceManager& resources() { return TarnelProjectResourceManager::ensure()->resources(); }
    static std::uint32_t referencesOf(const QUuid& key)
    {
        const ResourceManager::Resource* resource = TarnelProjectResourceManager::find()->resources().getResource(key);
        // Type bit 2 counts in slot 1.
        return resource ? std::uint32_t(resource->useCounts[1]) : 0;
    }

    QString resourcePath(const QString& name) const { return folder.filePath(QStringLiteral("resources/") + name); }
    // A PNG picture of the size, in one colour.
    QString picture(const QString& name, QSize size, QColor colour = Qt::darkCyan)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = resourcePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = resourcePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }
    // A real picture cut off after its first third.
    QString truncatedPicture(const QString& name)
    {
        const QString whole = picture(QStringLiteral("whole-") + name, QSize(300, 200));
        QFile in(whole);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray bytes = in.readAll();
        return file(name, bytes.left(bytes.size() / 3));
    }
    // A greyscale header claiming 60000 x 60000 pixels (3.6 GB) over a few bytes.
    QString hugePicture(const QString& name)
    {
        return file(name, QByteArray("P5\n60000 60000\n255\n") + QByteArray(64, '\x7f'));
    }

    // A background element of the layout showing the file (added to the
    // resources), at the position and scale; its id.
    std::uint32_t background(const QString& path, QPointF position, double scale = 1.0)
    {
        std::uint32_t id = 0;
        edit([&] {
            id = TarnelOperations::createBackgroundElement();
            const auto element = Archive::editObject<BackgroundElement>(id);
            QUuid key;
            QString name = path;
            EXPECT_TRUE(TarnelOperations::swapBackgroundImage(*element, key, name, resources()));
            element->position = position;
            element->scale = scale;
            Archive::editObject<Layout>(layout)->getProperties().backgroundElements.push_back(id);
            UsageTracker::addBackgroundElementOwner(id, Layout::_getArrayId(), layout);
        });
        return id;
    }
    QSize layoutSize() const { return Archive::findObject<Layout>(layout)->getProperties().size; }
    const LayoutProperties& properties() const { return Archive::findObject<Layout>(layout)->getProperties(); }
    QPointF backgroundPosition(std::uint32_t element) const
    {
        return Archive::findObject<BackgroundElement>(element)->position;
    }

    QTemporaryDir folder;
    std::uint32_t layout = 0;
    std::uint32_t layoutSpace = 0;
};

} // namespace AppTest
