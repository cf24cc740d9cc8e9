// The main menu from the keyboard, with real key events sent to the window:
// the arrows move the pointer's hover look and preview over the buttons,
// Enter or Space opens what is highlighted, and the pointer takes over again.
// Also what a screen reader hears of the menu.
#include "app/MenuControls.h"

#include "RunningProgram.h"

#include "boards/BoardCatalogue.h"
#include "boards/BoardForm.h"
#include "options/volcontrl.h"

#include "platform/WebLink.h"
#include "widgets/Assistive.h"
#include "widgets/FlatButton.h"

#include "tests/support/ContrastRatio.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/RecordingMessageBoxes.h"

#include <QAccessible>
#include <QAccessibleActionInterface>

#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <functional>

#include <gtest/gtest.h>

using namespace kippamoo;
using app::TMainForm;

namespace {

// A point of the menu that no control covers.
constexpr QPoint BareMenu(590, 200);

struct KeyedMenu : test::RunningProgram {
    // The pointer starts on the bare menu with no button held. Where an earlier
    // test left it over a button, the offscreen screen enters that button as
    // the new menu shows and never tells it the pointer left, so the fixture
    // does; and a mouse button an earlier test pressed and never released
    // would turn every move into a drag.
    KeyedMenu()
    {
        start();
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            QTest::mouseRelease(&menu(), button, {}, BareMenu);
        QTest::mouseMove(&menu(), BareMenu);
        for (int index = 0; index < TMainForm::menuButtonCount(); ++index) {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(menu().menuButton(index), &leave);
        }
    }

    void key(Qt::Key key) { QTest::keyClick(&menu(), key); }
    // The buttons that show the hover frame.
    QList<int> framed()
    {
        QList<int> buttons;
        for (int index = 0; index < TMainForm::menuButtonCount(); ++index)
            if (menu().menuButton(index)->showsHoverLook())
                buttons.append(index);
        return buttons;
    }
    QImage shownPreview() { return menu().Image1()->picture().toImage(); }
    static QImage preview(const char* name) { return platform::Picture::fromResource("menu", name).toImage(); }
};

QPoint centreOf(const QWidget* widget)
{
    return widget->geometry().center();
}

} // namespace

// Down the column of game buttons and on to "Options", across to "Close" and
// back, staying put at the edges; each step shows the hover frame on that
// button only and the preview the pointer would show there.
TEST(MainMenuKeyboard, theArrowsMoveTheHoverLookAndThePreview)
{
    KeyedMenu running;
    const QImage none;
    struct Step {
        Qt::Key key;
        int expected;
        QImage preview;
        const char* why;
    };
    const Step steps[] = {
        {Qt::Key_Down, 0, KeyedMenu::preview("pairs"), "the first key shows the highlight on the top button"},
        {Qt::Key_Down, 1, KeyedMenu::preview("Pairs2"), "one button down"},
        {Qt::Key_Up, 0, KeyedMenu::preview("pairs"), "one button up"},
        {Qt::Key_Up, 0, KeyedMenu::preview("pairs"), "the top edge"},
        {Qt::Key_Left, 0, KeyedMenu::preview("pairs"), "nothing to the left of the column"},
        {Qt::Key_Right, 0, KeyedMenu::preview("pairs"), "nothing to the right of the column"},
        {Qt::Key_Down, 1, KeyedMenu::preview("Pairs2"), ""},
        {Qt::Key_Down, 2, KeyedMenu::preview("shapes"), ""},
        {Qt::Key_Down, 3, KeyedMenu::preview("numbers"), ""},
        {Qt::Key_Down, 4, KeyedMenu::preview("upletters"), ""},
        {Qt::Key_Down, 5, KeyedMenu::preview("loletters"), ""},
        {Qt::Key_Down, 6, KeyedMenu::preview("uplo"), ""},
        {Qt::Key_Down, 7, KeyedMenu::preview("TheColours"), ""},
        {Qt::Key_Down, 8, KeyedMenu::preview("TheMusic"), ""},
        {Qt::Key_Down, 9, KeyedMenu::preview("TheFaces"), "the last game button"},
        {Qt::Key_Down, TMainForm::optionsButtonIndex(), none, "Options, below the column"},
        {Qt::Key_Down, TMainForm::optionsButtonIndex(), none, "the bottom edge"},
        {Qt::Key_Left, TMainForm::optionsButtonIndex(), none, "the left edge"},
        {Qt::Key_Right, TMainForm::closeButtonIndex(), none, "Close, right of Options"},
        {Qt::Key_Right, TMainForm::closeButtonIndex(), none, "the right edge"},
        {Qt::Key_Left, TMainForm::optionsButtonIndex(), none, "back to Options"},
        {Qt::Key_Right, TMainForm::closeButtonIndex(), none, ""},
        {Qt::Key_Up, 9, KeyedMenu::preview("TheFaces"), "up from Close to the last game button"},
    };
    EXPECT_EQ(running.menu().highlightedButton(), -1);
    EXPECT_TRUE(running.framed().isEmpty());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.why);
        running.key(step.key);
        EXPECT_EQ(running.menu().highlightedButton(), step.expected);
        EXPECT_EQ(running.framed(), QList<int>{step.expected});
        EXPECT_EQ(running.shownPreview(), step.preview);
    }
    // The buttons still take no keyboard focus.
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    for (int index = 0; index < TMainForm::menuButtonCount(); ++index)
        EXPECT_EQ(running.menu().menuButton(index)->focusPolicy(), Qt::NoFocus);
}

// The keyboard's highlight is a light ring around the whole button, at least
// 2 pixels thick, that stands at 3:1 or better against the menu's dark panel
// on both sides of it; the pointer's hover frame stays as it was.
TEST(MainMenuKeyboard, theKeyboardsRingStandsOutAroundTheWholeButton)
{
    for (int index : {0, 4, 9, TMainForm::optionsButtonIndex(), TMainForm::closeButtonIndex()}) {
        SCOPED_TRACE(index);
        KeyedMenu running;
        TMainForm& menu = running.menu();
        widgets::FlatButton* button = menu.menuButton(index);
        const QImage before = menu.grab().toImage();
        QTest::mouseMove(&menu, centreOf(button));
        const QImage pointed = button->grab().toImage();
        QTest::mouseMove(&menu, BareMenu);
        while (menu.highlightedButton() != index)
            running.key(index >= TMainForm::optionsButtonIndex() &&
                                menu.highlightedButton() == TMainForm::optionsButtonIndex()
                            ? Qt::Key_Right
                            : Qt::Key_Down);
        const QImage ringed = menu.grab().toImage();
        EXPECT_NE(button->grab().toImage(), pointed);

        const qreal ratio = ringed.devicePixelRatio();
        const QRect area = button->geometry();
        const int band = int(widgets::FlatButton::keyboardRing.outerBand * ratio);
        EXPECT_GE(widgets::FlatButton::keyboardRing.outerBand, 2);
        // Every pixel of the ring along each side, against what lies just
        // outside it before the highlight and just inside it.
        const auto pixel = [&](const QImage& image, QPoint at) { return image.pixel(at * ratio); };
        double least = 21;
        QPoint worst;
        const auto measure = [&](QPoint ring, QPoint outward) {
            const double contrast =
                std::min(test::contrastRatio(pixel(ringed, ring), pixel(before, ring + outward)),
                         test::contrastRatio(pixel(ringed, ring), pixel(ringed, ring - outward * band)));
            if (contrast < least) {
                least = contrast;
                worst = ring;
            }
        };
        for (int x = area.left() + band; x <= area.right() - band; ++x) {
            measure(QPoint(x, area.top()), QPoint(0, -1));
            measure(QPoint(x, area.bottom()), QPoint(0, 1));
        }
        for (int y = area.top() + band; y <= area.bottom() - band; ++y) {
            measure(QPoint(area.left(), y), QPoint(-1, 0));
            measure(QPoint(area.right(), y), QPoint(1, 0));
        }
        EXPECT_GE(least, 3.0) << "at " << worst.x() << ", " << worst.y();
    }
}

// A mouse user sees what they always saw: the pointer moving or pressing
// anywhere on the menu takes the keyboard's highlight away, and then only the
// button under the pointer is framed.
TEST(MainMenuKeyboard, thePointerTakesOverFromTheKeyboard)
{
    struct Case {
        const char* pointer;
        std::function<void(KeyedMenu&)> use;
        QList<int> framedAfter;
        QImage previewAfter;
    };
    const Case cases[] = {
        {"moves over another game button",
         [](KeyedMenu& m) { QTest::mouseMove(&m.menu(), centreOf(m.menu().gameButton(5))); }, {5},
         KeyedMenu::preview("loletters")},
        {"moves over Options", [](KeyedMenu& m) { QTest::mouseMove(&m.menu(), centreOf(m.menu().SpeedButton12())); },
         {TMainForm::optionsButtonIndex()}, KeyedMenu::preview("Pairs2")},
        {"moves over the bare menu", [](KeyedMenu& m) { QTest::mouseMove(&m.menu(), BareMenu + QPoint(0, 20)); }, {},
         QImage()},
        {"presses on the preview", [](KeyedMenu& m) { QTest::mouseClick(m.menu().Image1(), Qt::LeftButton); }, {},
         KeyedMenu::preview("Pairs2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        KeyedMenu running;
        running.key(Qt::Key_Down);
        running.key(Qt::Key_Down);
        ASSERT_EQ(running.menu().highlightedButton(), 1);
        c.use(running);
        EXPECT_EQ(running.menu().highlightedButton(), -1);
        EXPECT_EQ(running.framed(), c.framedAfter);
        EXPECT_EQ(running.shownPreview(), c.previewAfter);
        running.key(Qt::Key_Up); // the next key brings the highlight back where it was
        EXPECT_EQ(running.menu().highlightedButton(), 1);
    }
}

// Enter, Return or Space opens the highlighted board, as a click would; a
// first key with no highlight shown only shows it.
TEST(MainMenuKeyboard, enterOrSpaceOpensTheHighlightedBoard)
{
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        KeyedMenu running;
        QList<int> opened;
        for (int index = 0; index < TMainForm::gameButtonCount(); ++index) {
            boards::BoardForm* board = &running.program.board(index);
            QObject::connect(board, &QDialog::finished, board, [&opened, index] { opened.append(index); });
        }
        // Whatever opens is closed again at once, so that a wrong key cannot hang the test.
        auto closeWhatOpened = [&running] {
            QMetaObject::invokeMethod(
                &running.menu(),
                [&running] {
                    for (int index = 0; index < TMainForm::gameButtonCount(); ++index)
                        if (running.program.board(index).isVisible())
                            running.program.board(index).SpeedButton2Click();
                },
                Qt::QueuedConnection);
        };
        closeWhatOpened();
        running.key(key);
        QCoreApplication::processEvents();
        EXPECT_TRUE(opened.isEmpty()) << "the first key only shows the highlight";
        EXPECT_EQ(running.menu().highlightedButton(), 0);

        running.key(Qt::Key_Down);
        running.key(Qt::Key_Down);
        closeWhatOpened();
        running.key(key);
        EXPECT_EQ(opened, QList<int>{2});
        EXPECT_EQ(running.menu().highlightedButton(), 2) << "the highlight is still there on the way back";
    }
}

TEST(MainMenuKeyboard, enterOnOptionsShowsTheOptions)
{
    KeyedMenu running;
    for (int step = 0; step < 12; ++step)
        running.key(Qt::Key_Down);
    ASSERT_EQ(running.menu().highlightedButton(), TMainForm::optionsButtonIndex());
    bool shown = false;
    options::TVolumeControl& options = running.program.volumeControl();
    QMetaObject::invokeMethod(
        &options,
        [&] {
            shown = options.isVisible();
            options.SpeedButton1Click();
        },
        Qt::QueuedConnection);
    running.key(Qt::Key_Return);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(options.isVisible());
}

TEST(MainMenuKeyboard, enterOnCloseEndsTheProgram)
{
    KeyedMenu running;
    for (int step = 0; step < 12; ++step)
        running.key(Qt::Key_Down);
    running.key(Qt::Key_Right);
    ASSERT_EQ(running.menu().highlightedButton(), TMainForm::closeButtonIndex());
    QMetaObject::invokeMethod(&running.menu(), [&] { running.key(Qt::Key_Return); }, Qt::QueuedConnection);
    const int exitCode = QCoreApplication::exec();
    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(running.menu().isVisible());
}

// Ctrl+Q ends the program as Close does, from the menu and from the windows
// shown over it, which block every other key to the menu.
TEST(MainMenuKeyboard, controlQEndsTheProgramFromEveryWindow)
{
    struct Case {
        const char* where;
        std::function<QWidget*(KeyedMenu&)> window;
        std::function<void(KeyedMenu&)> open;
    };
    const Case cases[] = {
        {"the menu", [](KeyedMenu& m) -> QWidget* { return &m.menu(); }, [](KeyedMenu&) {}},
        {"a board", [](KeyedMenu& m) -> QWidget* { return &m.program.board(3); },
         [](KeyedMenu& m) { m.menu().GameButtonClick(3); }},
        {"the options", [](KeyedMenu& m) -> QWidget* { return &m.program.volumeControl(); },
         [](KeyedMenu& m) { m.menu().SpeedButton12Click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        KeyedMenu running;
        QWidget* window = c.window(running);
        QMetaObject::invokeMethod(
            &running.menu(),
            [&] {
                QMetaObject::invokeMethod(
                    window, [window] { QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier); },
                    Qt::QueuedConnection);
                c.open(running);
            },
            Qt::QueuedConnection);
        EXPECT_EQ(QCoreApplication::exec(), 0);
        EXPECT_FALSE(running.menu().isVisible());
        EXPECT_TRUE(running.time.endRequested());
    }
}

// A screen reader's press on a menu button does nothing while a board or the
// options are open over the menu, as a click would; it presses it otherwise.
TEST(MainMenuForScreenReaders, aPressOnTheBlockedMenuDoesNothing)
{
    KeyedMenu running;
    TMainForm& menu = running.menu();
    boards::BoardForm& shapes = running.program.board(2);
    auto press = [](QWidget* button) {
        QAccessible::queryAccessibleInterface(button)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();
    };
    struct Case {
        const char* over;
        std::function<void()> open;
        QWidget* window;
    };
    const Case cases[] = {
        {"a board", [&] { menu.GameButtonClick(0); }, &running.program.board(0)},
        {"the options", [&] { menu.SpeedButton12Click(); }, &running.program.volumeControl()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.over);
        bool shapesOpened = true;
        QMetaObject::invokeMethod(
            c.window,
            [&] {
                press(menu.gameButton(2));
                shapesOpened = shapes.isVisible();
                if (shapesOpened)
                    shapes.close();
                c.window->close();
            },
            Qt::QueuedConnection);
        c.open();
        EXPECT_FALSE(shapesOpened);
    }
    QTimer closer; // closes the board once it is open, so that the test goes on
    closer.callOnTimeout([&] {
        if (shapes.isVisible())
            shapes.close();
    });
    closer.start(0);
    bool opened = false;
    QObject::connect(&shapes, &QDialog::finished, [&] { opened = true; });
    press(menu.gameButton(2));
    EXPECT_TRUE(opened) << "the press works on the menu itself";
}

// What a screen reader hears of the menu: the buttons by their captions, the
// blank link as "Visit Website", and the preview by the board it shows.
TEST(MainMenuForScreenReaders, theButtonsTheLinkAndThePreviewAreNamed)
{
    KeyedMenu running;
    TMainForm& menu = running.menu();
    auto accessible = [](QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); };
    EXPECT_EQ(accessible(&menu)->role(), QAccessible::Window);
    EXPECT_EQ(accessible(&menu)->text(QAccessible::Name), "Kippamoo");
    const QStringList captions{"Pictures", "Picture - Words", "Shapes", "Numbers", "Letters 'A'",
                               "Letters 'a'", "Letters 'A - a'", "Colours", "Music", "Funny Faces",
                               "Options", "Close"};
    for (int index = 0; index < TMainForm::menuButtonCount(); ++index) {
        EXPECT_EQ(accessible(menu.menuButton(index))->text(QAccessible::Name), captions[index]);
        EXPECT_EQ(accessible(menu.menuButton(index))->role(), QAccessible::Button);
    }

    QAccessibleInterface* link = accessible(menu.Label2());
    EXPECT_EQ(link->text(QAccessible::Name), "Visit Website");
    EXPECT_EQ(link->role(), QAccessible::Link);
    QList<QUrl> opened;
    platform::setWebAddressOpener([&](const QUrl& address) {
        opened.append(address);
        return true;
    });
    ASSERT_NE(link->actionInterface(), nullptr);
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    platform::setWebAddressOpener({});
    EXPECT_EQ(opened, QList<QUrl>{QUrl(TMainForm::WebSiteAddress)});

    QAccessibleInterface* preview = accessible(menu.Image1());
    EXPECT_EQ(preview->role(), QAccessible::Graphic);
    EXPECT_EQ(preview->text(QAccessible::Name), "Preview");
    running.key(Qt::Key_Down);
    running.key(Qt::Key_Down);
    EXPECT_EQ(preview->text(QAccessible::Name), "Preview of Picture - Word Pairs");
    QTest::mouseMove(&menu, BareMenu + QPoint(0, 20));
    EXPECT_EQ(preview->text(QAccessible::Name), "Preview");
}

// A screen reader is on the first game button from the start, without any
// button taking the keyboard; it follows the highlight, and comes back to it
// when a board or the options close.
TEST(MainMenuForScreenReaders, theFocusStartsOnTheFirstGameButtonAndComesBackToTheHighlight)
{
    KeyedMenu running;
    TMainForm& menu = running.menu();
    menu.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
    auto state = [&](int index) { return QAccessible::queryAccessibleInterface(menu.menuButton(index))->state(); };
    EXPECT_TRUE(state(0).focusable);
    EXPECT_TRUE(state(0).focused);
    EXPECT_FALSE(state(1).focused);
    for (int index = 0; index < TMainForm::menuButtonCount(); ++index)
        EXPECT_FALSE(menu.menuButton(index)->hasFocus());

    running.key(Qt::Key_Down);
    running.key(Qt::Key_Down);
    EXPECT_TRUE(state(1).focused);
    EXPECT_FALSE(state(0).focused);

    struct Case {
        const char* name;
        QWidget* window;
    };
    const Case cases[] = {
        {"a board", &running.program.board(1)},
        {"the options", &running.program.volumeControl()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.window == &running.program.volumeControl()) {
            for (int step = 0; step < 12; ++step)
                running.key(Qt::Key_Down);
        }
        const int highlighted = menu.highlightedButton();
        QMetaObject::invokeMethod(
            c.window, [&] { QTest::keyClick(c.window, Qt::Key_Escape); }, Qt::QueuedConnection);
        running.key(Qt::Key_Return);
        EXPECT_FALSE(c.window->isVisible());
        EXPECT_TRUE(QTest::qWaitFor([&] { return menu.isActiveWindow(); }));
        EXPECT_TRUE(state(highlighted).focused);
        EXPECT_EQ(widgets::assistiveFocus(), menu.menuButton(highlighted));
    }
}
