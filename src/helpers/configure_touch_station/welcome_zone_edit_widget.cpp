#include "helpers/configure_touch_station/welcome_zone_edit_widget.h"

#include "helpers/configure_touch_station/page_model_coordinator.h"
#include "helpers/configure_touch_station/welcome_image_check.h"
#include "models/child_space_filter_model.h"
#include "models/editable_tag_set_filter_model.h"
#include "os/file_system.h"
#include "pellin_widgets/input/file_path_widget.h"
#include "style/negative_text_palette.h"
#include "touch/touch_page_types.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

using Mode = Touch::WelcomePageZoneMode;

enum EditorKey : int { EmptyEditor = 0, TextEditor = 1, FileEditor = 2, TagSetEditor = 3, SpaceEditor = 4 };

int editorKey(Mode mode)
{
    switch (mode) {
    case Mode::Text:
    case Mode::TextAndTime: return TextEditor;
    case Mode::Image: return FileEditor;
    case Mode::ScenesPanel: return SpaceEditor;
    case Mode::TagsPanel: return TagSetEditor;
    default: return EmptyEditor;
    }
}

bool differ(const WelcomePageZoneSettings& a, const WelcomePageZoneSettings& b)
{
    return a.mode != b.mode || a.value != b.value;
}

} // namespace

WelcomeZoneEditWidget::WelcomeZoneEditWidget(PageModelCoordinator& pages, DialogService& dialogs, QWidget* parent)
    : TranslatableWidget(parent)
    , m_mode(new QComboBox(this))
    , m_stack(new QStackedWidget(this))
    , m_text(new QLineEdit(this))
    , m_file(new FilePathWidget(dialogs, this))
    , m_imageError(new QLabel(this))
    , m_spaces(new QComboBox(this))
    , m_forSpace(new QLabel(this))
    , m_tagSets(new QComboBox(this))
{
    m_mode->setObjectName(QStringLiteral("zoneMode"));
    m_text->setObjectName(QStringLiteral("zoneText"));
    m_file->setObjectName(QStringLiteral("zoneImage"));
    m_spaces->setObjectName(QStringLiteral("zoneSpace"));
    m_tagSets->setObjectName(QStringLiteral("zoneTagSet"));
    // A station without spaces keeps the combo box's own empty list: Qt refuses a null model.
    if (pages.spaceModel())
        m_spaces->setModel(pages.spaceModel());
    if (pages.tagSetModel())
        m_tagSets->setModel(pages.tagSetModel());
    buildModes(pages.tagSetModel() && pages.tagSetModel()->rowCount() > 0);

    m_editors = {{EmptyEditor, new QWidget(this)},
                 {TextEditor, m_text},
                 {FileEditor, buildFileEditor()},
                 {TagSetEditor, rowWith(m_tagSets)},
                 {SpaceEditor, rowWith(m_forSpace, m_spaces)}};
    for (const auto& [key, editor] : m_editors)
        m_stack->addWidget(editor);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_mode);
    layout->addWidget(m_stack, 1);
    setFocusProxy(m_mode);

    connect(m_mode, &QComboBox::currentIndexChanged, this, [this] {
        showEditorOf(Mode(m_mode->currentData(ModeRole).toInt()));
        emit zoneSettingsChanged();
    });
    connect(m_text, &QLineEdit::editingFinished, this, &WelcomeZoneEditWidget::zoneSettingsChanged);
    connect(m_file, &FilePathWidget::filePathChanged, this, &WelcomeZoneEditWidget::onFilePathChanged);
    connect(m_spaces, &QComboBox::currentIndexChanged, this, &WelcomeZoneEditWidget::zoneSettingsChanged);
    connect(m_tagSets, &QComboBox::currentIndexChanged, this, &WelcomeZoneEditWidget::zoneSettingsChanged);

    showEditorOf(Mode(m_mode->currentData(ModeRole).toInt()));
    const QSignalBlocker blocker(m_text);
    m_text->setText(tr("Welcome"));
}

WelcomeZoneEditWidget::~WelcomeZoneEditWidget() = default;

void WelcomeZoneEditWidget::buildModes(bool withTagSets)
{
    for (const Mode mode : {Mode::Nothing, Mode::Text, Mode::TextAndTime, Mode::Image, Mode::ScenesPanel})
        m_mode->addItem(QIcon(), QString(), int(mode));
    if (withTagSets)
        m_mode->addItem(QIcon(), QString(), int(Mode::TagsPanel));
}

QWidget* WelcomeZoneEditWidget::buildFileEditor()
{
    auto* editor = new QWidget(this);
    auto* layout = new QVBoxLayout(editor);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_file);
    layout->addWidget(m_imageError);
    useNegativeTextColour(*m_imageError);
    m_imageError->setObjectName(QStringLiteral("zoneImageError"));
    m_imageError->setWordWrap(true);
    m_imageError->hide();
    return editor;
}

QWidget* WelcomeZoneEditWidget::rowWith(QWidget* first, QWidget* second)
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(first);
    if (second)
        layout->addWidget(second);
    layout->addStretch(1);
    return row;
}

void WelcomeZoneEditWidget::showEditorOf(Mode mode)
{
    const auto found = m_editors.find(editorKey(mode));
    if (found != m_editors.end())
        m_stack->setCurrentWidget(found->second);
}

void WelcomeZoneEditWidget::onFilePathChanged()
{
    const QString problem = imageProblem();
    m_imageError->setText(problem);
    m_imageError->setVisible(!problem.isEmpty());
    emit zoneSettingsChanged();
}

bool WelcomeZoneEditWidget::showsHeldPicture() const
{
    return !m_heldPicture.isEmpty() && m_file->filePath() == m_heldPictureName;
}

QString WelcomeZoneEditWidget::imageProblem() const
{
    // The project holds its own copy of the picture it was given: the file
    // it came from need not exist here.
    if (showsHeldPicture())
        return QString();
    // The zone's setting is read often; the picture is decoded once per path.
    const QString path = m_file->filePath();
    if (path != m_checkedPath) {
        m_checkedPath = path;
        m_checkedProblem = path.isEmpty() ? QString() : WelcomeImageCheck::problem(path);
    }
    return m_checkedProblem;
}

QString WelcomeZoneEditWidget::usableImagePath() const
{
    if (showsHeldPicture())
        return m_heldPicture;
    const QString path = m_file->filePath();
    return !path.isEmpty() && imageProblem().isEmpty() ? path : QString();
}

WelcomePageZoneSettings WelcomeZoneEditWidget::zoneSettings() const
{
    WelcomePageZoneSettings settings;
    const auto mode = Mode(m_mode->currentData(ModeRole).toInt());
    switch (mode) {
    case Mode::Text:
    case Mode::TextAndTime: settings.value = m_text->text(); break;
    case Mode::Image: settings.value = usableImagePath(); break;
    case Mode::ScenesPanel: settings.value = m_spaces->currentData(SpaceIdRole); break;
    case Mode::TagsPanel: settings.value = m_tagSets->currentData(TagSetIdRole); break;
    default: return settings;
    }
    settings.mode = mode;
    return settings;
}

void WelcomeZoneEditWidget::setZoneSettings(const WelcomePageZoneSettings& settings)
{
    if (!differ(settings, zoneSettings()))
        return;
    {
        const QSignalBlocker blocker(m_mode);
        m_mode->setCurrentIndex(m_mode->findData(int(settings.mode), ModeRole));
    }
    showEditorOf(settings.mode);
    switch (settings.mode) {
    case Mode::Text:
    case Mode::TextAndTime: {
        const QSignalBlocker blocker(m_text);
        m_text->setText(settings.value.toString());
        break;
    }
    case Mode::Image:
        m_heldPicture = settings.value.toString();
        m_heldPictureName = Pellin::storedFileName(m_heldPicture);
        // Browsing from a picture the project holds starts where an empty field does.
        m_file->setDefaultPath(QStandardPaths::standardLocations(QStandardPaths::PicturesLocation).value(0));
        if (!m_heldPicture.isEmpty())
            m_file->setFilePath(m_heldPictureName);
        break;
    case Mode::ScenesPanel: {
        const QSignalBlocker blocker(m_spaces);
        m_spaces->setCurrentIndex(m_spaces->findData(settings.value, SpaceIdRole));
        break;
    }
    case Mode::TagsPanel: {
        const QSignalBlocker blocker(m_tagSets);
        m_tagSets->setCurrentIndex(m_tagSets->findData(settings.value, TagSetIdRole));
        break;
    }
    default: break;
    }
}

void WelcomeZoneEditWidget::removeTextAndTimeMode()
{
    const int index = m_mode->findData(int(Mode::TextAndTime), ModeRole);
    if (index < 0)
        return;
    const bool current = m_mode->currentIndex() == index;
    {
        const QSignalBlocker blocker(m_mode);
        m_mode->removeItem(index);
    }
    if (current)
        m_mode->setCurrentIndex(m_mode->findData(int(Mode::Text), ModeRole));
}

void WelcomeZoneEditWidget::retranslate()
{
    for (int row = 0; row < m_mode->count(); ++row)
        m_mode->setItemText(row, Touch::welcomeZoneModeName(Mode(m_mode->itemData(row, ModeRole).toInt())));
    m_text->setPlaceholderText(tr("Your custom welcome text"));
    m_file->setNameFilters({tr("Image files (*.png *.jpg *.bmp)")});
    m_file->setCaption(tr("Choose image to display in Welcome page"));
    m_forSpace->setText(tr("for space"));
}
