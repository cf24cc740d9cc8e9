// The options dialog: how its sliders and the two volume devices follow each
// other, its keys and captions, and what closing it does to the game.
#include "options/OptionControls.h"
#include "options/Settings.h"
#include "options/volcontrl.h"

#include "tests/app/RunningProgram.h"

#include "boards/BoardForm.h"

#include "platform/EffectPlayer.h"
#include "platform/OutputVolume.h"
#include "platform/SequencerDevice.h"
#include "sound/music/MediaPlayer.h"
#include "widgets/FlatButton.h"

#include "tests/support/QtPrinting.h"
#include "tests/support/RecordingMessageBoxes.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using namespace kippamoo;
using options::TVolumeControl;

namespace {

class FakeVolume final : public platform::OutputVolume {
public:
    explicit FakeVolume(std::optional<quint32> start = platform::stereo::bothChannels(40000), bool withControl = true)
        : value(start), control(withControl)
    {
    }

    bool hasVolumeControl() const override { return control; }
    std::optional<quint32> volume() const override { return value; }
    bool setVolume(quint32 newValue) override
    {
        if (!control)
            return false;
        value = newValue;
        written.append(newValue);
        return true;
    }

    std::optional<quint32> value;
    bool control;
    QList<quint32> written;
};

// The dialog's controls, found by their names.
struct Controls {
    explicit Controls(TVolumeControl& dialog)
        : TrackBar1(find<options::VolumeSlider>(dialog, "TrackBar1")),
          TrackBar2(find<options::VolumeSlider>(dialog, "TrackBar2")),
          SFXLabel(find<QCheckBox>(dialog, "SFXLabel")),
          BeatClock(find<QCheckBox>(dialog, "BeatClock")),
          CB1(find<options::DropDownList>(dialog, "CB1")),
          SpeedButton1(find<widgets::FlatButton>(dialog, "SpeedButton1"))
    {
    }

    template <typename Control>
    static Control* find(TVolumeControl& dialog, const char* name)
    {
        auto* control = dialog.findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    options::VolumeSlider* TrackBar1;
    options::VolumeSlider* TrackBar2;
    QCheckBox* SFXLabel;
    QCheckBox* BeatClock;
    options::DropDownList* CB1;
    widgets::FlatButton* SpeedButton1;
};

// A dialog on its own, with the settings it edits.
struct Dialog {
    explicit Dialog(FakeVolume effectsDevice = FakeVolume(), FakeVolume musicDevice = FakeVolume())
        : effects(std::move(effectsDevice)), music(std::move(musicDevice)), dialog(effects, music, settings),
          controls(dialog)
    {
    }

    void show()
    {
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }

    FakeVolume effects;
    FakeVolume music;
    options::Settings settings;
    TVolumeControl dialog;
    Controls controls;
};

quint32 stereoVolume(quint16 left, quint16 right)
{
    return platform::stereo::volume(left, right);
}

} // namespace

// The first showing takes over each device's volume (its left channel); a
// slider that moves writes its value back to both channels, one already in
// place writes nothing, and a device without volume control is left alone.
TEST(OptionsVolumes, theFirstShowingTakesOverTheDevicesVolumes)
{
    struct Case {
        const char* name;
        std::optional<quint32> volume;
        bool control;
        int effectsSlider, musicSlider;
        std::optional<quint32> effectsAfter, musicAfter;
    };
    const Case cases[] = {
        {"full volume puts the slider at the top", stereoVolume(65535, 65535), true, 0, 0,
         stereoVolume(65535, 65535), stereoVolume(65535, 65535)},
        {"silence puts it at the bottom", stereoVolume(0, 0), true, 65535, 65535, stereoVolume(0, 0),
         stereoVolume(0, 0)},
        {"unequal channels are made equal when the slider moves", stereoVolume(1000, 5000), true, 64535, 64535,
         stereoVolume(1000, 1000), stereoVolume(1000, 1000)},
        {"the effects slider already there moves not, so nothing is written", stereoVolume(32768, 100), true,
         32767, 32767, stereoVolume(32768, 100), stereoVolume(32768, 32768)},
        {"the music slider already there moves not", stereoVolume(17535, 9), true, 48000, 48000,
         stereoVolume(17535, 17535), stereoVolume(17535, 9)},
        {"no volume control: the sliders keep their places", stereoVolume(5, 5), false, 32767, 48000,
         stereoVolume(5, 5), stereoVolume(5, 5)},
        {"a volume that cannot be read", std::nullopt, true, 32767, 48000, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dialog d(FakeVolume(c.volume, c.control), FakeVolume(c.volume, c.control));
        d.show();
        EXPECT_EQ(d.controls.TrackBar1->value(), c.effectsSlider);
        EXPECT_EQ(d.controls.TrackBar2->value(), c.musicSlider);
        EXPECT_EQ(d.effects.value, c.effectsAfter);
        EXPECT_EQ(d.music.value, c.musicAfter);
    }
}

TEST(OptionsVolumes, aSecondShowingWithNoChangeWritesNothing)
{
    Dialog d;
    d.show();
    d.dialog.reject();
    d.effects.written.clear();
    d.music.written.clear();
    d.show();
    EXPECT_TRUE(d.effects.written.isEmpty());
    EXPECT_TRUE(d.music.written.isEmpty());
}

TEST(OptionsVolumes, eachSliderSetsOnlyItsOwnDeviceAtOnce)
{
    Dialog d;
    d.show();
    d.effects.written.clear();
    d.music.written.clear();
    d.controls.TrackBar2->setValue(60000);
    EXPECT_EQ(d.music.written, QList<quint32>{stereoVolume(5535, 5535)});
    EXPECT_TRUE(d.effects.written.isEmpty());
    d.controls.TrackBar1->setValue(0);
    EXPECT_EQ(d.effects.written, QList<quint32>{stereoVolume(65535, 65535)});
}

TEST(OptionsVolumes, withoutVolumeControlTheSliderMovesAndChangesNothing)
{
    Dialog d(FakeVolume(stereoVolume(100, 100), false));
    d.show();
    d.controls.TrackBar1->setValue(10);
    EXPECT_EQ(d.controls.TrackBar1->value(), 10);
    EXPECT_TRUE(d.effects.written.isEmpty());
}

// The keys step the loudness in percent on both sliders: the arrows by 5, Page
// Up and Page Down by 25, up and right louder; the ends hold, and a key at an
// end still writes the volume, as any move does. A screen reader reads percent.
TEST(OptionsVolumes, keysStepTheLoudnessInPercent)
{
    struct Case {
        const char* name;
        bool music;
        int startPercent;
        Qt::Key key;
        int expectedPercent;
    };
    const Case cases[] = {
        {"effects, up", false, 50, Qt::Key_Up, 55},
        {"effects, down", false, 50, Qt::Key_Down, 45},
        {"music, up: the music slider moves by key too", true, 50, Qt::Key_Up, 55},
        {"music, left", true, 50, Qt::Key_Left, 45},
        {"music, right", true, 50, Qt::Key_Right, 55},
        {"effects, page up", false, 50, Qt::Key_PageUp, 75},
        {"music, page down", true, 50, Qt::Key_PageDown, 25},
        {"full volume holds", false, 100, Qt::Key_Up, 100},
        {"silence holds", true, 0, Qt::Key_PageDown, 0},
        {"a step past silence stops at it", false, 3, Qt::Key_Down, 0},
        {"a page past full volume stops at it", true, 90, Qt::Key_PageUp, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dialog d;
        d.show();
        options::VolumeSlider* slider = c.music ? d.controls.TrackBar2 : d.controls.TrackBar1;
        FakeVolume& device = c.music ? d.music : d.effects;
        slider->setLoudnessPercent(c.startPercent);
        device.written.clear();
        QTest::keyClick(slider, c.key);
        EXPECT_EQ(slider->loudnessPercent(), c.expectedPercent);
        ASSERT_EQ(device.written.size(), 1);
        const quint16 written = platform::stereo::left(device.written.front());
        EXPECT_NEAR(written * 100.0 / 65535, c.expectedPercent, 0.5);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(slider);
        EXPECT_EQ(accessible->text(QAccessible::Value), QString("%1 percent").arg(c.expectedPercent));
    }
}

TEST(OptionsDialog, theSoundBoxSwitchesSoundAtOnceAndRelabelsItself)
{
    Dialog d;
    d.show();
    EXPECT_EQ(d.controls.SFXLabel->text(), "SFX -  On");
    QStringList captions;
    for (int click = 0; click < 3; ++click) {
        QTest::mouseClick(d.controls.SFXLabel, Qt::LeftButton);
        captions.append(d.controls.SFXLabel->text());
        EXPECT_EQ(d.settings.SoundOn, d.controls.SFXLabel->isChecked());
    }
    EXPECT_EQ(captions, (QStringList{"SFX - Off", "SFX - On", "SFX - Off"}));
}

TEST(OptionsDialog, uncheckingBeatTheClockGreysTheListAndKeepsItsChoice)
{
    Dialog d;
    d.show();
    EXPECT_EQ(d.controls.CB1->count(), 12);
    EXPECT_EQ(d.controls.CB1->currentText(), "30");
    d.controls.CB1->setCurrentIndex(11);
    QTest::mouseClick(d.controls.BeatClock, Qt::LeftButton);
    EXPECT_FALSE(d.controls.CB1->isEnabled());
    EXPECT_EQ(d.controls.CB1->currentText(), "120");
    QTest::mouseClick(d.controls.BeatClock, Qt::LeftButton);
    EXPECT_TRUE(d.controls.CB1->isEnabled());
}

// Every control where the dialog's layout puts it, found by its component
// name. A label may grow to fit its text in a wider font, never shrink.
TEST(OptionsDialog, layout)
{
    struct Control {
        const char* name;
        QRect place;
        bool label = false;
    };
    const Control controls[] = {
        {"Label1", {16, 16, 89, 23}, true},   {"Label2", {224, 16, 115, 23}, true},
        {"Label4", {136, 48, 79, 19}, true},  {"Label3", {136, 192, 74, 19}, true},
        {"TrackBar1", {36, 48, 45, 169}},     {"TrackBar2", {264, 48, 45, 169}},
        {"BeatClock", {20, 244, 157, 17}},    {"CB1", {200, 236, 65, 31}},
        {"Label5", {272, 244, 67, 23}, true}, {"SFXLabel", {20, 300, 133, 17}},
        {"SpeedButton1", {240, 292, 97, 29}},
    };
    Dialog d;
    d.show();
    EXPECT_EQ(d.dialog.windowTitle(), "Volume Control");
    EXPECT_EQ(d.dialog.size(), QSize(355, 334));
    for (const Control& control : controls) {
        SCOPED_TRACE(control.name);
        const auto* widget = d.dialog.findChild<QWidget*>(control.name);
        ASSERT_NE(widget, nullptr);
        if (control.label) {
            EXPECT_EQ(widget->pos(), control.place.topLeft());
            EXPECT_EQ(widget->size().expandedTo(control.place.size()), widget->size());
        } else {
            EXPECT_EQ(widget->geometry(), control.place);
        }
    }
    EXPECT_EQ(d.controls.SpeedButton1->focusPolicy(), Qt::NoFocus);
    // Tab order: the effects slider, the music slider, the sound box, Beat the Clock, the list.
    EXPECT_EQ(d.controls.TrackBar1->nextInFocusChain(), d.controls.TrackBar2);
    EXPECT_EQ(d.controls.TrackBar2->nextInFocusChain(), d.controls.SFXLabel);
    EXPECT_EQ(d.controls.SFXLabel->nextInFocusChain(), d.controls.BeatClock);
    EXPECT_EQ(d.controls.BeatClock->nextInFocusChain(), d.controls.CB1);
}

namespace {

// A music device that records what it is asked to do.
class RecordingSequencer final : public platform::SequencerDevice {
public:
    RecordingSequencer(QStringList& log, bool& failOpen, QString& fault)
        : m_log(log), m_failOpen(failOpen), m_fault(fault)
    {
    }

    void open(const QString& fileName) override
    {
        m_log.append("open " + fileName);
        if (m_failOpen)
            throw platform::Error(m_fault);
    }
    void play(std::function<void()>) override { m_log.append("play"); }
    void stop() override { m_log.append("stop"); }
    void close() override { m_log.append("close"); }

private:
    QStringList& m_log;
    bool& m_failOpen;
    QString& m_fault;
};

// What the program's devices record; made before the program that uses them.
struct Devices {
    QStringList deviceLog;
    bool failOpen = false;
    QString fault = QStringLiteral("No sound output could be opened");
    FakeVolume effectsVolume, musicVolume;
};

// The whole program, with a music device that records what it is asked to do.
struct RunningProgram : Devices, test::RunningProgram {
    RunningProgram()
        : test::RunningProgram(std::make_unique<RecordingSequencer>(deviceLog, failOpen, fault), &effectsVolume,
                               &musicVolume)
    {
        start();
        QCoreApplication::processEvents();
        deviceLog.clear();
    }

    // Shows the options; `choose` runs inside the dialog, which then closes.
    void useOptions(const std::function<void(const Controls&)>& choose)
    {
        TVolumeControl& dialog = program.volumeControl();
        QMetaObject::invokeMethod(
            &dialog,
            [&] {
                choose(Controls(dialog));
                QTest::mouseClick(Controls(dialog).SpeedButton1, Qt::LeftButton);
            },
            Qt::QueuedConnection);
        QTest::mouseClick(program.mainForm().SpeedButton12(), Qt::LeftButton);
    }
};

} // namespace

// Closing the dialog applies its choices, whatever was changed in it.
TEST(OptionsClosing, eachCombinationOfTheBoxesAndTheList)
{
    struct Case {
        const char* name;
        bool sound, countdown;
        int listIndex;
        bool soundOn, countdownOn;
        int seconds;
        QStringList device;
    };
    const QStringList restart{"close", "open kippamoo.mid", "play"};
    const Case cases[] = {
        {"nothing changed", true, true, 2, true, true, 30, restart},
        {"a longer countdown", true, true, 11, true, true, 120, restart},
        {"the shortest countdown", true, true, 0, true, true, 10, restart},
        {"countdown off keeps its length", true, false, 5, true, false, 30, restart},
        {"sound off", false, true, 3, false, true, 40, {"close"}},
        {"both off", false, false, 3, false, false, 30, {"close"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunningProgram running;
        running.useOptions([&](const Controls& dialog) {
            dialog.CB1->setCurrentIndex(c.listIndex);
            if (!c.sound)
                QTest::mouseClick(dialog.SFXLabel, Qt::LeftButton);
            if (!c.countdown)
                QTest::mouseClick(dialog.BeatClock, Qt::LeftButton);
        });
        app::TMainForm& menu = running.program.mainForm();
        const options::Settings& settings = running.menu().settings();
        EXPECT_EQ(settings.SoundOn, c.soundOn);
        EXPECT_EQ(settings.CountdownOn, c.countdownOn);
        EXPECT_EQ(settings.CountdownSeconds, c.seconds);
        EXPECT_EQ(running.deviceLog, c.device);
        EXPECT_EQ(menu.MediaPlayer1->isOpen(), c.sound);
    }
}

// Return and the keypad's Enter close the dialog as OK does, from whichever
// control has the keyboard, and its choices apply; Escape does the same.
TEST(OptionsClosing, returnClosesTheDialogAsOkDoes)
{
    struct Case {
        const char* name;
        const char* control;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {
        {"Return on the effects slider", "TrackBar1", Qt::Key_Return, Qt::NoModifier},
        {"the keypad's Enter on the sound box", "SFXLabel", Qt::Key_Enter, Qt::KeypadModifier},
        {"Return on the closed seconds list", "CB1", Qt::Key_Return, Qt::NoModifier},
        {"Escape on the music slider", "TrackBar2", Qt::Key_Escape, Qt::NoModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunningProgram running;
        TVolumeControl& dialog = running.program.volumeControl();
        bool stillOpen = false;
        QMetaObject::invokeMethod(
            &dialog,
            [&] {
                Controls(dialog).CB1->setCurrentIndex(0);
                auto* control = dialog.findChild<QWidget*>(QString::fromLatin1(c.control));
                control->setFocus();
                QTest::keyClick(control, c.key, c.modifiers);
                stillOpen = dialog.isVisible();
                if (stillOpen)
                    dialog.reject(); // so that the test goes on
            },
            Qt::QueuedConnection);
        QTest::mouseClick(running.program.mainForm().SpeedButton12(), Qt::LeftButton);
        EXPECT_FALSE(stillOpen);
        EXPECT_EQ(running.menu().settings().CountdownSeconds, 10);
    }
}

// A music restart that fails is reported, and the countdown choices still
// take effect (the countdown must not depend on a sound card).
TEST(OptionsClosing, aFailingMusicRestartIsReportedAndTheCountdownStillApplies)
{
    RunningProgram running;
    test::RecordingMessageBoxes boxes;
    running.failOpen = true;
    running.useOptions([](const Controls& dialog) { dialog.CB1->setCurrentIndex(0); });

    EXPECT_EQ(boxes.shown, QStringList{"Kippamoo: No sound output could be opened"});
    EXPECT_TRUE(running.menu().settings().SoundOn);
    EXPECT_EQ(running.menu().settings().CountdownSeconds, 10);
    EXPECT_FALSE(running.program.mainForm().MediaPlayer1->isOpen());
}

// Every closing of the options restarts the tune: a fault met again is not
// said again, a new one is.
TEST(OptionsClosing, eachFaultOfTheMusicIsSaidOnce)
{
    RunningProgram running;
    test::RecordingMessageBoxes boxes;
    running.failOpen = true;
    for (const char* fault :
         {"No sound output", "No sound output", "No sound font", "No sound output", "No sound font"}) {
        running.fault = QString::fromLatin1(fault);
        running.useOptions([](const Controls&) {});
    }
    EXPECT_EQ(boxes.shown, QStringList({"Kippamoo: No sound output", "Kippamoo: No sound font"}));
}

TEST(OptionsClosing, aBoardOpenedAfterwardsRunsWithTheNewCountdown)
{
    RunningProgram running;
    running.useOptions([](const Controls& dialog) { dialog.CB1->setCurrentIndex(5); });
    boards::BoardForm& board = running.program.board(2);
    QMetaObject::invokeMethod(&board, [&board] { board.SpeedButton2Click(); }, Qt::QueuedConnection);
    running.program.mainForm().GameButtonClick(2);
    EXPECT_EQ(board.engine().state().SecondsAllowed, 60);
    EXPECT_EQ(board.engine().statusText(), "Countdown: 60");
}

namespace {

QAccessibleInterface* accessibleOf(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    EXPECT_NE(accessible, nullptr) << widget->objectName().toStdString();
    return accessible;
}

} // namespace

// What a screen reader hears of each control: its name, its kind and, for
// the sliders and the list, its value.
TEST(OptionsDialogForScreenReaders, everyControlIsNamed)
{
    Dialog options;
    options.show();
    struct Case {
        QWidget* control;
        const char* name;
        QAccessible::Role role;
    };
    const Case cases[] = {
        {options.controls.TrackBar1, "FX Volume", QAccessible::Slider},
        {options.controls.TrackBar2, "Music Volume", QAccessible::Slider},
        {options.controls.SFXLabel, "Sound", QAccessible::CheckBox},
        {options.controls.BeatClock, "Beat the Clock", QAccessible::CheckBox},
        {options.controls.SpeedButton1, "OK", QAccessible::Button},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QAccessibleInterface* accessible = accessibleOf(c.control);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), c.name);
        EXPECT_EQ(accessible->role(), c.role);
    }
    // The list is named by the label beside it, "seconds", and says its choice.
    QAccessibleInterface* list = accessibleOf(options.controls.CB1);
    EXPECT_EQ(list->role(), QAccessible::ComboBox);
    EXPECT_EQ(list->text(QAccessible::Value), "30");
    const auto labels = list->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.first().first->text(QAccessible::Name), "seconds");
    EXPECT_TRUE(accessibleOf(options.controls.SFXLabel)->state().checked);
}

// The sliders' values are loudness in percent, full at the top, read live from
// the slider; a value set through the screen reader moves the slider and with
// it the device, as a move of the thumb would.
TEST(OptionsDialogForScreenReaders, theSlidersSayAndTakeTheirLoudnessInPercent)
{
    struct Case {
        int position;
        int percent;
    };
    const Case cases[] = {{0, 100}, {TVolumeControl::Silence, 0}, {32767, 50}, {48000, 27}, {655, 99}};
    Dialog options;
    options.show();
    QAccessibleValueInterface* effects = accessibleOf(options.controls.TrackBar1)->valueInterface();
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(effects->minimumValue().toInt(), 0);
    EXPECT_EQ(effects->maximumValue().toInt(), 100);
    for (const Case& c : cases) {
        options.controls.TrackBar1->setValue(c.position);
        EXPECT_EQ(effects->currentValue().toInt(), c.percent) << c.position;
        EXPECT_EQ(accessibleOf(options.controls.TrackBar1)->text(QAccessible::Value),
                  QString("%1 percent").arg(c.percent));
    }

    QAccessibleValueInterface* music = accessibleOf(options.controls.TrackBar2)->valueInterface();
    ASSERT_NE(music, nullptr);
    options.music.written.clear();
    music->setCurrentValue(100);
    EXPECT_EQ(options.controls.TrackBar2->value(), 0);
    EXPECT_EQ(options.music.written, QList<quint32>{stereoVolume(65535, 65535)});
    music->setCurrentValue(0);
    EXPECT_EQ(options.controls.TrackBar2->value(), TVolumeControl::Silence);
    EXPECT_EQ(options.music.written.last(), stereoVolume(0, 0));
}
