/*
 * Presents one space to QML by joining the shared runtime space with remote values that are
 * supplied separately. Identity, tree and template reads go to the space, while the intensity
 * master and override are read from and written to remote objects that this class does not own.
 * The space and either intensity remote can be null independently of the others, and each accessor
 * covers that case with its own fallback.
 */
#include "touch/v1/qml_space.h"

#include "touch/remote_intensity_master.h"
#include "touch/remote_intensity_override.h"
#include "touch/touch_space.h"
#include "touch/v1/qml_conversions.h"

namespace Touch::V1 {

namespace {

const QString& invalidSpaceName()
{
    static const QString name = QStringLiteral("Invalid Space");
    return name;
}

// Copies the runtime's ids into the list type that the QML properties use, so each read of such a
// property builds a new list.
QList<int> toList(const std::vector<int>& ids)
{
    return QList<int>(ids.begin(), ids.end());
}

} // namespace

// Delegates with every source null, so a space made by a theme runs through the same null checks
// as any other and needs no defaults of its own.
QmlSpace::QmlSpace(QObject* parent)
    : QmlSpace(nullptr, nullptr, nullptr, nullptr, nullptr, parent)
{
}

QmlSpace::QmlSpace(std::shared_ptr<Touch::Space> space, Touch::RemoteIntensityMaster* intensityMaster,
                   Touch::RemoteIntensityOverride* intensityOverride, Touch::RemoteColourOverride* colourOverride,
                   Touch::RemoteColourTemperatureOverride* colourTemperatureOverride, QObject* parent)
    : QObject(parent)
    , m_space(std::move(space))
    , m_intensityMaster(intensityMaster)
    , m_intensityOverride(intensityOverride)
    , m_colourOverride(colourOverride, nullptr)
    , m_colourTemperatureOverride(colourTemperatureOverride, nullptr)
{
    // The two colour wrappers are members without a QObject parent, and QML receives plain
    // pointers to them. The engine must not own them, because collecting one would delete memory
    // inside this object.
    setProgramOwnership(&m_colourOverride);
    setProgramOwnership(&m_colourTemperatureOverride);
    if (m_intensityMaster)
        connect(m_intensityMaster, &Touch::RemoteIntensityMaster::valueChanged, this, &QmlSpace::intensityMasterChanged);
    if (m_intensityOverride)
        connect(m_intensityOverride, &Touch::RemoteIntensityOverride::valueChanged, this,
                &QmlSpace::intensityOverrideChanged);
}

QmlSpace::~QmlSpace() = default;

// This and the following reads up to colourOverrideOptions() back CONSTANT properties: QML takes
// their values as fixed for the life of the wrapper and is not told if the space's answer changes.
uint QmlSpace::spaceId() const
{
    return m_space ? m_space->getSpaceId() : NoId;
}

uint QmlSpace::userNumber() const
{
    return m_space ? m_space->getUserNumber() : NoId;
}

QString QmlSpace::name() const
{
    return m_space ? m_space->getName() : invalidSpaceName();
}

QList<int> QmlSpace::sceneIds() const
{
    return m_space ? toList(m_space->getSceneIds()) : QList<int>();
}

QList<int> QmlSpace::childSpaces() const
{
    return m_space ? toList(m_space->getChildSpaces()) : QList<int>();
}

bool QmlSpace::hasParent() const
{
    return m_space && m_space->hasParent();
}

uint QmlSpace::parentSpace() const
{
    return m_space ? m_space->getParentSpaceId() : NoId;
}

QList<int> QmlSpace::siblingSpaces() const
{
    return m_space ? toList(m_space->getSiblingSpaces()) : QList<int>();
}

bool QmlSpace::isSceneRecallAvailable() const
{
    return m_space && m_space->isSceneRecallAvailable();
}

// The availability reads ask only the space, not the remotes. The master can be reported as
// available while m_intensityMaster is null; intensityMaster() then gives its fallback and writes
// are dropped.
bool QmlSpace::isIntensityMasterAvailable() const
{
    return m_space && m_space->isIntensityMasterAvailable();
}

bool QmlSpace::isIntensityOverrideAvailable() const
{
    return m_space && m_space->isIntensityOverrideAvailable();
}

bool QmlSpace::isColourTemperatureOverrideAvailable() const
{
    return m_space && m_space->isColourTemperatureOverrideAvailable();
}

bool QmlSpace::isColourOverrideAvailable() const
{
    return m_space && m_space->isColourOverrideAvailable();
}

bool QmlSpace::hasAnyPageTemplate() const
{
    return m_space && m_space->hasAnyPageTemplate();
}

PageTemplateOptionFlags QmlSpace::sceneRecallOptions() const
{
    // Default-constructed flags have no bit set, so without a space a test for any option fails.
    return m_space ? toQmlEnum(m_space->getSceneRecallOptions()) : PageTemplateOptionFlags();
}

PageTemplateOptionFlags QmlSpace::intensityMasterOptions() const
{
    return m_space ? toQmlEnum(m_space->getIntensityMasterOptions()) : PageTemplateOptionFlags();
}

PageTemplateOptionFlags QmlSpace::intensityOverrideOptions() const
{
    return m_space ? toQmlEnum(m_space->getIntensityOverrideOptions()) : PageTemplateOptionFlags();
}

PageTemplateOptionFlags QmlSpace::colourTemperatureOverrideOptions() const
{
    return m_space ? toQmlEnum(m_space->getColourTemperatureOverrideOptions()) : PageTemplateOptionFlags();
}

PageTemplateOptionFlags QmlSpace::colourOverrideOptions() const
{
    return m_space ? toQmlEnum(m_space->getColourOverrideOptions()) : PageTemplateOptionFlags();
}

double QmlSpace::intensityMaster() const
{
    // The two None constants are not interchangeable: the master's is 1.0, the override's -1.0.
    return m_intensityMaster ? m_intensityMaster->value() : Touch::RemoteIntensityMaster::None;
}

double QmlSpace::intensityOverride() const
{
    return m_intensityOverride ? m_intensityOverride->value() : Touch::RemoteIntensityOverride::None;
}

void QmlSpace::setIntensityMaster(double value)
{
    // The master is written through its remote(), whereas the override takes the local value
    // directly. Neither setter emits a signal itself; the notification comes from the remote
    // object's valueChanged, connected in the constructor.
    if (m_intensityMaster)
        m_intensityMaster->remote().setLocalValue(value);
}

void QmlSpace::setIntensityOverride(double value)
{
    if (m_intensityOverride)
        m_intensityOverride->setLocalValue(value);
}

} // namespace Touch::V1
