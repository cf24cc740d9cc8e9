// The main menu: start-up and shutdown, the previews, the boards it opens and
// the web link, with the real windows on Qt's offscreen screen.
#include "app/MenuControls.h"
#include "app/MenuLayout.h"

#include <QDir>
#include "RunningProgram.h"

#include "boards/BoardForm.h"
#include "boards/pairsu.h"

#include "platform/DisplayMode.h"
#include "platform/EffectPlayer.h"
#include "platform/JpegDecoder.h"
#include "platform/OutputVolume.h"
#include "platform/Resources.h"
#include "platform/SequencerDevice.h"
#include "platform/WebLink.h"
#include "sound/music/MediaPlayer.h"
#include "widgets/FlatButton.h"

#include "tests/support/QtPrinting.h"
#include "tests/support/RecordingMessageBoxes.h"
#include "tests/support/SilentSound.h"

#include <QFileInfo>
#include <QLabel>
#include <QMetaObject>
#include <QApplication>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace kippamoo;

namespace {

struct RunningMenu : test::RunningProgram {
    // Moves the pointer to a point of the menu's client area, as the mouse would.
    void movePointerTo(QPoint point) { QTest::mouseMove(&menu(), point); }

    // The preview picture of a game button, decoded afresh, as the menu should show it.
    static QImage preview(const char* name) { return platform::Picture::fromResource("menu", name).toImage(); }
    QImage shownPreview() { return menu().Image1()->picture().toImage(); }
};

QPoint centreOf(const QWidget* widget)
{
    return widget->geometry().center();
}

} // namespace

QStringList windowNames(const app::Program& program)
{
    QStringList names;
    for (const QWidget* window : program.windowsInCreationOrder())
        names.append(window->objectName());
    return names;
}

const QStringList everyWindowInOrder{"MainForm",      "AnimalWordForm", "ShapesForm",     "NumMAtchForm",
                                     "AlphaMatchForm", "loAlphaForm",   "UpLoForm",       "AnimalForm",
                                     "MusicMatchForm", "ColourMatchForm", "FacesForm",    "VolumeControl"};

// The menu is made first and alone; the other windows follow, in their order,
// once it has painted.
TEST(StartAndShutdown, windowsAreMadeInOrderAndTheSettingsStartAsTheGameExpects)
{
    RunningMenu running;
    EXPECT_EQ(windowNames(running.program), QStringList{"MainForm"});

    app::TMainForm& menu = running.menu();
    EXPECT_TRUE(menu.settings().SoundOn);
    EXPECT_FALSE(menu.settings().CountdownOn); // until the menu is first shown
    EXPECT_EQ(menu.settings().CountdownSeconds, 0);
    EXPECT_EQ(menu.Tunes[0], "SUZ");
    EXPECT_EQ(menu.Tunes[7], "OLDMAN");
    EXPECT_EQ(menu.SavedWidth, platform::screenSize().width());
    EXPECT_EQ(menu.SavedHeight, platform::screenSize().height());
    EXPECT_EQ(menu.SavedBitsPerPixel, platform::ScreenBitsPerPixel());
    const platform::DisplayModeRequest mode = platform::requestedDisplayMode();
    EXPECT_EQ(std::tie(mode.width, mode.height, mode.bitsPerPixel), std::make_tuple(800, 600, 32));

    running.start();
    EXPECT_EQ(windowNames(running.program), everyWindowInOrder);
    EXPECT_TRUE(menu.settings().CountdownOn);
    EXPECT_EQ(menu.settings().CountdownSeconds, 30);
    EXPECT_EQ(menu.size(), app::TMainForm::clientSize());
    EXPECT_EQ(menu.windowTitle(), "Kippamoo");
}

namespace {

// Notes whether every window existed when an event reached the widget it watches.
struct ArrivalWatch : QObject {
    ArrivalWatch(QWidget& target, const app::Program& watchedProgram, QEvent::Type watchedType)
        : program(watchedProgram), type(watchedType)
    {
        target.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type && !arrived) {
            arrived = true;
            windowsMadeOnArrival = program.windowsMade();
        }
        return false;
    }
    const app::Program& program;
    QEvent::Type type;
    bool arrived = false;
    bool windowsMadeOnArrival = false;
};

} // namespace

// Input that comes before the menu has painted (a quick child, a slow
// display) still finds every window made, in its order, and the settings the
// menu's show handler sets.
TEST(StartAndShutdown, inputBeforeTheMenuHasPaintedFindsEveryWindowMade)
{
    struct Case {
        const char* name;
        QEvent::Type type;
        std::function<void(QWidget&)> send;
    };
    const std::vector<Case> cases{
        {"a mouse move", QEvent::MouseMove, [](QWidget& w) { QTest::mouseMove(&w, QPoint(3, 3)); }},
        {"a key press", QEvent::KeyPress, [](QWidget& w) { QTest::keyClick(&w, Qt::Key_Shift); }},
        {"a mouse press", QEvent::MouseButtonPress,
         [](QWidget& w) { QTest::mouseClick(&w, Qt::RightButton, {}, QPoint(3, 3)); }},
    };
    for (const Case& input : cases) {
        SCOPED_TRACE(input.name);
        test::RunningProgram running;
        running.program.start(); // no event has been handled yet, the paint among them
        QWidget& target = *running.menu().gameButton(0);
        ArrivalWatch watch(target, running.program, input.type);
        input.send(target);
        EXPECT_TRUE(watch.arrived);
        EXPECT_TRUE(watch.windowsMadeOnArrival);
        EXPECT_EQ(windowNames(running.program), everyWindowInOrder);
        EXPECT_TRUE(running.menu().settings().CountdownOn);
    }
}

TEST(StartAndShutdown, shuttingDownPutsTheDisplayModeFoundAtStartBack)
{
    const QSize screen = platform::screenSize();
    {
        RunningMenu running;
        running.start();
    }
    const platform::DisplayModeRequest mode = platform::requestedDisplayMode();
    EXPECT_EQ(std::tie(mode.width, mode.height, mode.bitsPerPixel),
              std::make_tuple(screen.width(), screen.height(), platform::ScreenBitsPerPixel()));
}

namespace {

// A music device that cannot be opened, as on a machine with no sound output.
// It notes whether the menu was on the screen when it was asked.
class BrokenSequencer final : public platform::SequencerDevice {
public:
    explicit BrokenSequencer(bool& menuShownWhenOpened) : m_menuShown(menuShownWhenOpened) {}
    void open(const QString&) override
    {
        for (const QWidget* window : QApplication::topLevelWidgets())
            m_menuShown = m_menuShown || (window->objectName() == "MainForm" && window->isVisible());
        throw platform::Error("No sound output could be opened");
    }
    void play(std::function<void()>) override {}
    void stop() override {}
    void close() override {}

private:
    bool& m_menuShown;
};

} // namespace

// With no way to play music the first tune fails: that is said once, and the
// countdown is still switched on with its 30 seconds.
TEST(StartAndShutdown, aFirstTuneThatCannotStartIsReportedAndTheCountdownStillStarts)
{
    test::RecordingMessageBoxes boxes;
    bool menuShownWhenOpened = false;
    test::RunningProgram running(std::make_unique<BrokenSequencer>(menuShownWhenOpened));
    running.start();
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.shown, QStringList{"Kippamoo: No sound output could be opened"});
    EXPECT_TRUE(menuShownWhenOpened) << "the error is shown over the menu";
    EXPECT_TRUE(running.menu().settings().CountdownOn);
    EXPECT_EQ(running.menu().settings().CountdownSeconds, 30);
    EXPECT_TRUE(running.menu().settings().SoundOn); // the effects still sound
    EXPECT_FALSE(running.menu().MediaPlayer1->isOpen());
}

// The tune file lies in the working directory while the program runs, and is
// gone once it has ended. A file of that name found there is someone else's:
// the music plays from a private folder and the file is left as it was.
TEST(StartAndShutdown, theTuneFileIsWrittenAtStartAndRemovedAtTheEnd)
{
    for (const bool nameTaken : {false, true}) {
        SCOPED_TRACE(nameTaken ? "a file of that name was there" : "the name was free");
        test::TemporaryWorkingDirectory workingDirectory;
        const QString tuneFile = QDir(workingDirectory.path()).filePath("kippamoo.mid");
        const QByteArray someoneElses("an older file of the same name");
        if (nameTaken) {
            QFile stale(tuneFile);
            ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
            stale.write(someoneElses);
        }

        test::VirtualTime time;
        test::SeededRandom random;
        test::SilentEffectPlayer effects;
        test::NoVolumeControl effectsVolume, musicVolume;
        auto sequencer = std::make_unique<test::SilentSequencer>();
        const test::SilentSequencer& device = *sequencer;
        auto program = std::make_unique<app::Program>(app::Program::Services{
            time, random, effects, std::move(sequencer), effectsVolume, musicVolume});
        program->start();
        // The first tune starts as soon as the menu is on the screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&program->mainForm()));
        EXPECT_TRUE(QTest::qWaitFor([&device] { return !device.openedFile().isEmpty(); }));
        const QString playing = device.openedFile();
        EXPECT_EQ(playing == "kippamoo.mid", !nameTaken);
        QFile written(playing);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_TRUE(written.readAll().startsWith("MThd"));
        written.close();
        EXPECT_TRUE(program->mainForm().MediaPlayer1->isOpen());

        const QString playedPath = QFileInfo(playing).absoluteFilePath();
        const QString playedFolder = QFileInfo(playing).absolutePath();
        program.reset(); // the program's end: its windows go, the menu last
        if (!nameTaken)
            EXPECT_FALSE(QFile::exists(playedPath));
        else
            EXPECT_FALSE(QDir(playedFolder).exists()) << "the private folder goes with its file";
        QFile left(tuneFile);
        EXPECT_EQ(left.open(QIODevice::ReadOnly) ? left.readAll() : QByteArray("(none)"),
                  nameTaken ? someoneElses : QByteArray("(none)"));
    }
}

// The countdown settings are set once, when the menu first appears: opening
// and closing a board must not put them back to 30 seconds.
TEST(StartAndShutdown, openingABoardDoesNotRunTheMenusShowHandlerAgain)
{
    RunningMenu running;
    running.start();
    running.menu().settings().CountdownSeconds = 50;
    boards::BoardForm& board = running.program.board(0);
    QMetaObject::invokeMethod(&board, [&board] { board.SpeedButton2Click(); }, Qt::QueuedConnection);
    QTest::mouseClick(running.menu().gameButton(0), Qt::LeftButton);

    EXPECT_FALSE(board.isVisible());
    EXPECT_EQ(board.engine().statusText(), "Countdown: 50"); // the board was shown with the setting
    EXPECT_EQ(running.menu().settings().CountdownSeconds, 50);
    EXPECT_TRUE(running.menu().settings().CountdownOn);
}

// A closed board lets its screen-sized window go, and opens again as before,
// the same board at once or after another.
TEST(MainMenuBoards, aClosedBoardKeepsNoWindow)
{
    RunningMenu running;
    running.start();
    const auto play = [&running](int button) {
        boards::BoardForm& board = running.program.board(button);
        bool shownInItsWindow = false;
        QMetaObject::invokeMethod(
            &board,
            [&board, &shownInItsWindow] {
                shownInItsWindow = board.isVisible() && board.windowHandle() && board.windowHandle()->isVisible();
                board.SpeedButton2Click();
            },
            Qt::QueuedConnection);
        QTest::mouseClick(running.menu().gameButton(button), Qt::LeftButton);
        EXPECT_TRUE(shownInItsWindow) << button;
        EXPECT_FALSE(board.isVisible());
        EXPECT_EQ(board.windowHandle(), nullptr) << button;
    };
    play(0);
    play(1);
    play(1);
    play(0);
    // A board's native window gives none to the menu's controls: each would
    // be a window of its own to make, and to paint on every return.
    for (const QWidget* control : running.menu().findChildren<QWidget*>()) {
        if (control->window() == &running.menu()) {
            EXPECT_EQ(control->internalWinId(), 0u) << qPrintable(control->objectName());
        }
    }
}

// Where the pointer goes, and the preview it should leave behind: every move
// over a game button shows its board, the bare client area clears the
// preview, and every other control leaves it alone.
TEST(MainMenuPreview, followsThePointerOverButtonsAndGaps)
{
    RunningMenu running;
    running.start();
    app::TMainForm& menu = running.menu();
    const QImage none;
    struct Step {
        const char* where;
        QPoint point;
        QImage expected;
    };
    const QPoint gapBelowFirstButton(484, 4 + 33 + 3);
    const Step steps[] = {
        {"nothing at first", QPoint(), none},
        {"the first game button", centreOf(menu.gameButton(0)), RunningMenu::preview("pairs")},
        {"a second move over it", centreOf(menu.gameButton(0)) + QPoint(5, 0), RunningMenu::preview("pairs")},
        {"the gap below it", gapBelowFirstButton, none},
        {"the second game button", centreOf(menu.gameButton(1)), RunningMenu::preview("Pairs2")},
        {"the preview area", centreOf(menu.Image1()), RunningMenu::preview("Pairs2")},
        {"the web link", centreOf(menu.Label2()), RunningMenu::preview("Pairs2")},
        {"the divider", centreOf(menu.Bevel1()), RunningMenu::preview("Pairs2")},
        {"Options", centreOf(menu.SpeedButton12()), RunningMenu::preview("Pairs2")},
        {"Close", centreOf(menu.SpeedButton8()), RunningMenu::preview("Pairs2")},
        {"the last game button", centreOf(menu.gameButton(9)), RunningMenu::preview("TheFaces")},
        {"the margin", QPoint(590, 200), none},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.where);
        if (!step.point.isNull())
            running.movePointerTo(step.point);
        EXPECT_EQ(running.shownPreview(), step.expected);
    }
}

TEST(MainMenuPreview, keepsItsPictureWhileABoardIsOpenAndAfterwards)
{
    RunningMenu running;
    running.start();
    running.movePointerTo(centreOf(running.menu().gameButton(0)));
    boards::BoardForm& board = running.program.board(0);
    QImage previewWhileOpen;
    QMetaObject::invokeMethod(
        &board,
        [&] {
            previewWhileOpen = running.shownPreview();
            board.SpeedButton2Click();
        },
        Qt::QueuedConnection);
    running.menu().GameButtonClick(0);
    EXPECT_EQ(previewWhileOpen, RunningMenu::preview("pairs"));
    EXPECT_EQ(running.shownPreview(), RunningMenu::preview("pairs"));
}

TEST(MainMenuLink, anyMouseButtonOpensTheWebSite)
{
    RunningMenu running;
    running.start();
    test::RecordingMessageBoxes boxes;
    QList<QUrl> opened;
    platform::setWebAddressOpener([&](const QUrl& address) {
        opened.append(address);
        return true;
    });
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        QTest::mousePress(running.menu().Label2(), button);
    platform::setWebAddressOpener({});

    EXPECT_EQ(opened.size(), 3);
    EXPECT_EQ(opened.value(0).scheme(), "https");
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(running.menu().Label2()->toolTip(), "Visit Website");
    EXPECT_EQ(running.menu().Label2()->cursor().shape(), Qt::PointingHandCursor);
}

TEST(MainMenuLink, aFailureToOpenTheWebSiteIsReportedAndTheMenuCarriesOn)
{
    RunningMenu running;
    running.start();
    test::RecordingMessageBoxes boxes;
    platform::setWebAddressOpener([](const QUrl&) { return false; });
    QTest::mousePress(running.menu().Label2(), Qt::LeftButton);
    platform::setWebAddressOpener({});

    EXPECT_EQ(boxes.shown, QStringList{"Error: Failed to access website"});
    EXPECT_TRUE(running.menu().isVisible());
}

TEST(MainMenu, closeEndsTheProgram)
{
    RunningMenu running;
    running.start();
    bool loopEnded = false;
    QMetaObject::invokeMethod(
        &running.menu(), [&] { QTest::mouseClick(running.menu().SpeedButton8(), Qt::LeftButton); },
        Qt::QueuedConnection);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] { loopEnded = true; });
    const int exitCode = QCoreApplication::exec();
    EXPECT_TRUE(loopEnded);
    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(running.menu().isVisible());
}

namespace {

bool holdsColour(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

} // namespace

// Every control of the menu where the layout puts it, found by its component
// name, the game buttons with their captions in their colours.
TEST(MainMenu, layout)
{
    struct Control {
        const char* name;
        QRect place;
        const char* caption = nullptr;
        QColor colour = {};
    };
    const Control controls[] = {
        {"Image1", {8, 116, 350, 262}},
        {"Label2", {44, 8, 273, 42}},
        {"Bevel1", {372, 8, 5, 433}},
        {"SpeedButton1", {384, 4, 201, 33}, "Pictures", {199, 255, 196}},
        {"SpeedButton2", {384, 44, 201, 33}, "Picture - Words", {255, 196, 196}},
        {"SpeedButton3", {384, 84, 201, 33}, "Shapes", {255, 106, 181}},
        {"SpeedButton4", {384, 124, 201, 33}, "Numbers", {255, 128, 255}},
        {"SpeedButton5", {384, 164, 201, 33}, "Letters 'A'", {128, 128, 255}},
        {"SpeedButton6", {384, 204, 201, 33}, "Letters 'a'", Qt::white},
        {"SpeedButton7", {384, 244, 201, 33}, "Letters 'A - a'", {196, 255, 255}},
        {"SpeedButton9", {384, 284, 201, 33}, "Colours", {242, 230, 255}},
        {"SpeedButton10", {384, 324, 201, 33}, "Music", {255, 251, 240}},
        {"SpeedButton11", {384, 364, 201, 33}, "Funny Faces", {255, 157, 206}},
        {"SpeedButton12", {384, 408, 101, 37}, "Options", Qt::white},
        {"SpeedButton8", {496, 408, 89, 37}, "Close", Qt::white},
    };
    RunningMenu running;
    running.start();
    app::TMainForm& menu = running.menu();
    EXPECT_EQ(menu.size(), QSize(594, 450));
    for (const Control& control : controls) {
        SCOPED_TRACE(control.name);
        auto* widget = menu.findChild<QWidget*>(control.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), control.place);
        if (!control.caption)
            continue;
        auto* button = qobject_cast<widgets::FlatButton*>(widget);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), control.caption);
        EXPECT_TRUE(holdsColour(button->grab().toImage(), control.colour));
    }
    // Game button 8 is "Colours": the menu's order is the boards' order, not the names'.
    EXPECT_EQ(menu.gameButton(7)->objectName(), "SpeedButton9");
}

// A longer column of boards pushes "Options" and "Close" down and the window
// grows with it; a shorter one keeps the window the title picture's height.
TEST(MainMenu, theColumnIsLaidOutForAnyNumberOfBoards)
{
    const app::MenuLayout eleven(11);
    EXPECT_EQ(eleven.gameButton(10), QRect(384, 404, 201, 33));
    EXPECT_FALSE(eleven.gameButton(10).intersects(eleven.optionsButton()));
    EXPECT_FALSE(eleven.gameButton(10).intersects(eleven.closeButton()));
    EXPECT_EQ(eleven.optionsButton(), QRect(384, 448, 101, 37));
    EXPECT_EQ(eleven.clientSize(), QSize(594, 490));
    EXPECT_EQ(eleven.divider().bottom(), 490 - 10);

    const app::MenuLayout eight(8);
    EXPECT_EQ(eight.optionsButton(), QRect(384, 328, 101, 37));
    EXPECT_EQ(eight.clientSize(), QSize(594, 450));
}

// The menu keeps its size at every pixel ratio, and its title picture and
// previews are drawn pixel for pixel from the pictures stored for that ratio,
// not the natural ones stretched. The tests run this again at 200 %.
TEST(MenuPictures, AreDrawnPixelForPixelAtTheScreensPixelRatio)
{
    RunningMenu running;
    running.start();
    app::TMainForm& menu = running.menu();
    const qreal ratio = menu.devicePixelRatioF();
    ASSERT_TRUE(ratio == 1.0 || ratio == 2.0) << ratio;
    const auto stored = [ratio](const char* name) {
        const QString resource = QString::fromLatin1(name) + (ratio == 2.0 ? "@2x" : "");
        return platform::decodeJpeg(platform::resources::load("menu", resource)).convertToFormat(QImage::Format_RGB32);
    };
    const auto inDevicePixels = [](QImage image) {
        image.setDevicePixelRatio(1);
        return image.convertToFormat(QImage::Format_RGB32);
    };
    EXPECT_EQ(menu.size(), app::TMainForm::clientSize());

    // The preview area, empty at first, shows the title picture beneath it.
    const QRect area = menu.Image1()->geometry();
    EXPECT_EQ(inDevicePixels(menu.grab(area).toImage()),
              stored("rockroll").copy(QRect(area.topLeft() * ratio, area.size() * ratio)));

    menu.GameButtonMouseMove(0);
    EXPECT_EQ(inDevicePixels(menu.Image1()->grab().toImage()), stored("pairs"));
}
