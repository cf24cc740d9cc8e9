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
#include "widgets/FlatButton.h"

#include "tests/support/QtPrinting.h"
#include "tests/support/RecordingMessageBoxes.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QTest>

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

// The frame the keyboard shows is the very frame the pointer shows.
TEST(MainMenuKeyboard, theKeyboardsFrameLooksLikeThePointers)
{
    KeyedMenu running;
    widgets::FlatButton* shapes = running.menu().gameButton(2);
    const QImage plain = shapes->grab().toImage();
    QTest::mouseMove(&running.menu(), centreOf(shapes));
    const QImage pointed = shapes->grab().toImage();
    ASSERT_NE(pointed, plain);
    QTest::mouseMove(&running.menu(), BareMenu); // the bare margin
    ASSERT_EQ(shapes->grab().toImage(), plain);

    running.key(Qt::Key_Down);
    running.key(Qt::Key_Down);
    running.key(Qt::Key_Down);
    ASSERT_EQ(running.menu().highlightedButton(), 2);
    EXPECT_EQ(shapes->grab().toImage(), pointed);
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
