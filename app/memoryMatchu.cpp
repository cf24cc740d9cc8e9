#include "memoryMatchu.h"

#include "GameServices.h"
#include "MenuControls.h"
#include "MenuLayout.h"

#include "boards/BoardCatalogue.h"
#include "boards/BoardForm.h"
#include "options/Settings.h"
#include "options/volcontrl.h"
#include "sound/music/BackgroundMusic.h"
#include "widgets/FlatButton.h"
#include "widgets/KeyboardHighlight.h"
#include "widgets/ScreenFollower.h"

#include "platform/DisplayMode.h"
#include "platform/Fonts.h"
#include "platform/MemoryUse.h"
#include "platform/MessageBoxes.h"
#include "platform/RandomGenerator.h"
#include "platform/WebLink.h"
#include "sound/music/MediaPlayer.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QWindow>

#include <algorithm>

namespace kippamoo::app {
namespace {

const QColor cream(255, 251, 240);
constexpr int GameFontPixels = 21;

const QString menuPictures = QStringLiteral("menu");

// The button an arrow key moves the highlight to: up and down the column of
// game buttons and on to "Options" below it, across between "Options" and
// "Close", staying put at the edges.
int buttonAfterArrow(int index, int key)
{
    const int lastGame = TMainForm::gameButtonCount() - 1;
    const bool bottomRow = index >= TMainForm::optionsButtonIndex();
    switch (key) {
    case Qt::Key_Up:
        return bottomRow ? lastGame : std::max(index - 1, 0);
    case Qt::Key_Down:
        return bottomRow ? index : index + 1;
    case Qt::Key_Left:
        return index == TMainForm::closeButtonIndex() ? TMainForm::optionsButtonIndex() : index;
    case Qt::Key_Right:
        return index == TMainForm::optionsButtonIndex() ? TMainForm::closeButtonIndex() : index;
    default:
        return index;
    }
}

widgets::FlatButton* makeButton(const QString& caption, const QColor& colour, const QRect& geometry,
                                 QWidget* parent)
{
    auto* button = new widgets::FlatButton(caption, parent);
    button->setFont(platform::fonts::game(GameFontPixels, true));
    button->setTextColour(colour);
    button->setGeometry(geometry);
    return button;
}

} // namespace

int TMainForm::gameButtonCount()
{
    return int(boards::boardCatalogue().size());
}

QSize TMainForm::clientSize()
{
    return MenuLayout(gameButtonCount()).clientSize();
}

// Ctrl+Q ends the program from any of its windows, a board or the options
// over the menu included, as the menu's Close does; Qt's own shortcuts stop
// at a modal window.
class TMainForm::QuitKeyWatch final : public QObject {
public:
    explicit QuitKeyWatch(TMainForm& menu) : m_menu(menu) { qApp->installEventFilter(this); }
    ~QuitKeyWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->keyCombination() != QuitKey || key->isAutoRepeat())
            return false;
        m_menu.SpeedButton8Click();
        return true;
    }

private:
    TMainForm& m_menu;
};

TMainForm::TMainForm(GameServices& services, platform::RandomGenerator& random)
    : Tunes(sound::BackgroundMusic::defaultTunes()),
      m_services(services),
      m_random(random),
      m_gameButtons(size_t(gameButtonCount()))
{
    setObjectName(QStringLiteral("MainForm"));
    MediaPlayer1 = &services.player();
    m_highlight = std::make_unique<widgets::KeyboardHighlight>(widgets::KeyboardHighlight::Controls{
        [this](int index) { return menuButton(index); },
        buttonAfterArrow,
        [this](int index) { menuButton(index)->click(); },
        [this](int shownButton) { drawHighlight(shownButton); },
    });
    m_screens = std::make_unique<widgets::ScreenFollower>([this](QScreen*) { keepOnScreen(); });
    m_quitKeyWatch = std::make_unique<QuitKeyWatch>(*this);
    FormCreate();
}

TMainForm::~TMainForm()
{
    FormDestroy();
}

void TMainForm::FormCreate()
{
    const QSize screen = platform::screenSize();
    SavedWidth = screen.width();
    SavedHeight = screen.height();
    SavedBitsPerPixel = platform::ScreenBitsPerPixel();
    // Qt paints every widget through an off-screen buffer already, so the
    // background never flickers when the preview changes.
    settings().SoundOn = true;
    m_random.reseedFromClock();
    platform::SetDisplayMode(800, 600, 32);

    setWindowTitle(QStringLiteral("Kippamoo"));
    setFont(platform::fonts::dialog(11));
    QPalette background = palette();
    background.setColor(QPalette::Window, cream);
    setPalette(background);
    setAutoFillBackground(true);
    setMouseTracking(true);
    setMinimumSize(clientSize());
    resize(clientSize());
    // The menu keeps its size on every screen: on one of a higher pixel ratio its
    // pictures come from their finer resolution.
    m_background = platform::Picture::fromResource(menuPictures, QStringLiteral("rockroll"), devicePixelRatioF());
    buildControls();
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        move(primary->availableGeometry().center() - rect().center());
}

void TMainForm::buildControls()
{
    m_preview = new PreviewImage(this);
    m_preview->setObjectName(QStringLiteral("Image1"));
    m_preview->setGeometry(8, 116, 350, 262);

    m_link = new PressableLabel(QString(14, QLatin1Char(' ')), this);
    m_link->setObjectName(QStringLiteral("Label2"));
    m_link->setGeometry(44, 8, 273, 42);
    QFont linkFont = platform::fonts::dialog(37, true);
    linkFont.setItalic(true);
    m_link->setFont(linkFont);
    m_link->setAlignment(Qt::AlignCenter);
    m_link->setCursor(Qt::PointingHandCursor);
    m_link->setToolTip(QStringLiteral("Visit Website"));
    m_link->setAccessibleName(QStringLiteral("Visit Website"));
    m_link->setAccessibleDescription(WebSiteAddress);
    connect(static_cast<PressableLabel*>(m_link), &PressableLabel::pressed, this, &TMainForm::Label2MouseDown);

    const MenuLayout layout(gameButtonCount());
    m_bevel = new LeftLineBevel(this);
    m_bevel->setObjectName(QStringLiteral("Bevel1"));
    m_bevel->setGeometry(layout.divider());

    for (int index = 0; index < gameButtonCount(); ++index) {
        const boards::BoardDefinition& board = boards::boardCatalogue().at(index);
        auto* button = makeButton(board.menuButton.caption, board.menuButton.colour, layout.gameButton(index), this);
        button->setObjectName(board.menuButton.objectName);
        button->setAccessibleDescription(QStringLiteral("Plays ") + board.title);
        m_gameButtons[index].button = button;
        m_gameButtons[index].previewName = board.previewName;
        connect(button, &QAbstractButton::clicked, this, [this, index] { GameButtonClick(index); });
        connect(button, &widgets::FlatButton::mouseMoved, this, [this, index] { GameButtonMouseMove(index); });
    }

    m_optionsButton = makeButton(QStringLiteral("Options"), Qt::white, layout.optionsButton(), this);
    m_optionsButton->setObjectName(QStringLiteral("SpeedButton12"));
    connect(m_optionsButton, &QAbstractButton::clicked, this, &TMainForm::SpeedButton12Click);

    m_closeButton = makeButton(QStringLiteral("Close"), Qt::white, layout.closeButton(), this);
    m_closeButton->setObjectName(QStringLiteral("SpeedButton8"));
    m_closeButton->setGlyph(platform::Picture::fromResource(menuPictures, QStringLiteral("CloseGlyph")));
    connect(m_closeButton, &QAbstractButton::clicked, this, &TMainForm::SpeedButton8Click);

    // The pointer takes over from the keyboard as soon as it moves or presses
    // anywhere on the menu.
    for (int index = 0; index < menuButtonCount(); ++index)
        connect(menuButton(index), &widgets::FlatButton::mouseMoved, this, &TMainForm::hideHighlight);
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);
}

widgets::FlatButton* TMainForm::menuButton(int index) const
{
    if (index == optionsButtonIndex())
        return m_optionsButton;
    if (index == closeButtonIndex())
        return m_closeButton;
    return m_gameButtons.at(index).button;
}

void TMainForm::setBoard(int gameButton, boards::BoardForm* board)
{
    m_gameButtons.at(gameButton).board = board;
}

options::Settings& TMainForm::settings()
{
    return m_services.settings;
}

void TMainForm::FormShow()
{
    // The first tune starts as soon as the menu is on the screen, so that a
    // machine without sound shows its error over the menu rather than on an
    // empty screen. One that cannot start is reported, and the countdown is
    // set all the same: a missing sound card must not also take away the clock.
    if (settings().SoundOn) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_services.musicErrors.runHandler([this] {
                    sound::BackgroundMusic& music = m_services.music();
                    music.PlayTune(music.chooseTune());
                });
            },
            Qt::QueuedConnection);
    }
    settings().CountdownSeconds = VolumeControl ? VolumeControl->countdownChoice() : 30;
    settings().CountdownOn = true;
}

void TMainForm::FormDestroy()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    MediaPlayer1->close();
    m_services.music().removeTuneFile();
    platform::SetDisplayMode(SavedWidth, SavedHeight, SavedBitsPerPixel);
}

void TMainForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_background.draw(painter, QRectF(QPointF(0, 0), QSizeF(m_background.naturalSize())));
}

// Only moves over the bare client area arrive here: a control without mouse
// tracking swallows the moves over it, and the flat buttons stop theirs.
void TMainForm::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    hideHighlight();
    FormMouseMove();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        hideHighlight();
    return QWidget::eventFilter(watched, event);
}

// The arrows move the pointer's hover look, preview and a ring that anyone
// can see over the buttons, which take no focus; Enter or Space then clicks
// the one highlighted. The first key only shows the highlight where it was.
void TMainForm::keyPressEvent(QKeyEvent* event)
{
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && m_highlight->handleKey(event->key())) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

int TMainForm::highlightedButton() const
{
    return m_highlight->shown();
}

void TMainForm::drawHighlight(int shownButton)
{
    if (shownButton < 0) {
        for (int button = 0; button < menuButtonCount(); ++button)
            menuButton(button)->releaseKeyboardHover();
        return;
    }
    for (int button = 0; button < menuButtonCount(); ++button)
        menuButton(button)->setKeyboardHover(button == shownButton);
    if (shownButton < gameButtonCount())
        GameButtonMouseMove(shownButton);
    else
        FormMouseMove(); // on the way down to "Options" the pointer crosses the bare menu
}

void TMainForm::hideHighlight()
{
    m_highlight->hide();
}

// Back on the menu, a screen reader hears where the keyboard would go on: the
// button the highlight is at, the first game button at the start. The menu
// window takes the keyboard again, which no window manager may give it.
void TMainForm::backFromModalWindow()
{
    if (!isVisible())
        return;
    activateWindow();
    if (isActiveWindow())
        m_highlight->tellAssistiveFocus();
}

// Whenever the menu becomes the active window, at the start too, a screen
// reader is told which button it is on.
void TMainForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_highlight->tellAssistiveFocus();
}

void TMainForm::FormMouseMove()
{
    m_preview->clear();
}

void TMainForm::GameButtonClick(int gameButton)
{
    boards::BoardForm* board = m_gameButtons.at(gameButton).board;
    if (!board)
        return;
    board->ShowModal();
    backFromModalWindow();
    // A board's window is screen-sized, and so is the buffer it is painted
    // through: let both go with the game. Making them again when a board opens
    // costs a few milliseconds; keeping them costs megabytes all the time.
    board->releaseNativeWindow();
    platform::returnFreeMemory(); // what the game on the board needed only while it lasted
}

void TMainForm::GameButtonMouseMove(int gameButton)
{
    m_preview->setPicture(previewPicture(gameButton), boards::boardCatalogue().at(gameButton).title);
}

const platform::Picture& TMainForm::previewPicture(int gameButton)
{
    GameButton& button = m_gameButtons.at(gameButton);
    if (!button.preview) // decoded when first wanted, which keeps the start quick
        button.preview = platform::Picture::fromResource(menuPictures, button.previewName, devicePixelRatioF());
    return *button.preview;
}

void TMainForm::SpeedButton8Click()
{
    close();
}

// Shows the options; the dialog writes its choices into the settings as it
// closes. Then sound on restarts the current tune file from its start, and
// sound off stops the music.
void TMainForm::SpeedButton12Click()
{
    if (!VolumeControl)
        return;
    VolumeControl->exec();
    backFromModalWindow();
    if (settings().SoundOn) {
        // A restart that fails is reported, once for each fault; the countdown
        // choices apply all the same.
        m_services.musicErrors.runHandler([this] { m_services.music().restartTune(); });
    } else {
        MediaPlayer1->close();
    }
}

void TMainForm::Label2MouseDown()
{
    if (!platform::openWebAddress(QUrl(WebSiteAddress)))
        platform::messageBoxes().showError(QStringLiteral("Error"), QStringLiteral("Failed to access website"));
}

void TMainForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_screens->watching()) {
        if (QWindow* window = windowHandle()) {
            m_screens->watch(window);
            m_screens->follow(window->screen());
        }
        // The menu takes the keyboard at the start, also where no window
        // manager would give it.
        activateWindow();
    }
    // FormShow runs once the windows after the menu exist: the program calls
    // it right after the menu's first paint (see Program).
}

// The menu is the only way back to the boards and to Close: when its screen
// shrinks or goes away it comes back into view, centred.
void TMainForm::keepOnScreen()
{
    const QScreen* current = screen();
    if (!current || !isVisible())
        return;
    const QRect available = current->availableGeometry();
    const QRect frame = frameGeometry();
    if (available.contains(frame))
        return;
    const QPoint centred = available.center() - QPoint(frame.width() / 2, frame.height() / 2);
    move(std::max(available.left(), centred.x()), std::max(available.top(), centred.y()));
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Closing the main window ends the program, whatever other windows exist,
    // modal ones and pauses included.
    emit closed();
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

} // namespace kippamoo::app
