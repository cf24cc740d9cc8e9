#include "volcontrl.h"

#include "OptionControls.h"
#include "Settings.h"

#include "widgets/FlatButton.h"
#include "platform/Fonts.h"
#include "platform/OutputVolume.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

namespace kippamoo::options {
namespace {

const QColor dialogBlue(128, 128, 255);
const QColor controlText(0, 64, 128);
const QColor cream(255, 251, 240);

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

QLabel* makeLabel(const QString& text, const QRect& geometry, const QFont& font, const QColor& colour,
                  QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    setTextColour(label, colour);
    // Labels grow to fit their text, so that a wider font never cuts a word off.
    label->setGeometry(QRect(geometry.topLeft(), geometry.size().expandedTo(label->sizeHint())));
    return label;
}

VolumeSlider* makeSlider(const QRect& geometry, int lineStep, QWidget* parent)
{
    auto* slider = new VolumeSlider(parent);
    slider->setGeometry(geometry);
    slider->setRange(0, TVolumeControl::Silence);
    // Full volume (0) at the top: the thumb and the arrow keys go the way the numbers do.
    slider->setInvertedAppearance(true);
    slider->setInvertedControls(true);
    slider->setPageStep(256);
    slider->setSingleStep(lineStep);
    slider->setTickInterval(4096);
    slider->setTickPosition(QSlider::TicksBothSides);
    return slider;
}

QCheckBox* makeCheckBox(const QString& caption, const QRect& geometry, const QFont& font, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setGeometry(geometry);
    box->setFont(font);
    box->setChecked(true);
    setTextColour(box, controlText);
    return box;
}

} // namespace

TVolumeControl::TVolumeControl(platform::OutputVolume& effects, platform::OutputVolume& music, Settings& settings,
                               QWidget* parent)
    // The frame's buttons are only the ones asked for, so that no desktop
    // adds a maximise button to the fixed-size dialog.
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_effects(effects),
      m_music(music),
      m_settings(settings)
{
    setObjectName(QStringLiteral("VolumeControl"));
    setWindowTitle(QStringLiteral("Volume Control"));
    setFixedSize(ClientSize);
    setFont(platform::fonts::dialog(19));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, dialogBlue);
    colours.setColor(QPalette::WindowText, QColor(128, 128, 128));
    setPalette(colours);
    setAutoFillBackground(true);
    buildControls();
}

void TVolumeControl::buildControls()
{
    const QFont text = platform::fonts::dialog(19);
    const QFont bold = platform::fonts::dialog(16, true);
    auto* Label1 = makeLabel(QStringLiteral("FX Volume"), {16, 16, 89, 23}, text, {196, 255, 255}, this);
    auto* Label2 = makeLabel(QStringLiteral("Music Volume"), {224, 16, 115, 23}, text, {255, 157, 206}, this);
    auto* Label4 = makeLabel(QStringLiteral("Maximum"), {136, 48, 79, 19}, bold, {255, 223, 223}, this);
    auto* Label3 = makeLabel(QStringLiteral("Minimum"), {136, 192, 74, 19}, bold, {255, 106, 181}, this);
    auto* Label5 = makeLabel(QStringLiteral("seconds"), {272, 244, 67, 23}, text, controlText, this);
    for (auto [label, name] : {std::pair{Label1, "Label1"}, {Label2, "Label2"}, {Label3, "Label3"},
                               {Label4, "Label4"}, {Label5, "Label5"}})
        label->setObjectName(QString::fromLatin1(name));

    TrackBar1 = makeSlider({36, 48, 45, 169}, 1, this);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setValue(Silence - platform::startingLevel::effects);
    TrackBar2 = makeSlider({264, 48, 45, 169}, 0, this); // arrow keys leave the music alone
    TrackBar2->setObjectName(QStringLiteral("TrackBar2"));
    TrackBar2->setValue(Silence - platform::startingLevel::music);
    Label1->setBuddy(TrackBar1);
    Label2->setBuddy(TrackBar2);
    TrackBar1->setAccessibleName(QStringLiteral("FX Volume"));
    TrackBar1->setAccessibleDescription(QStringLiteral("how loud the sound effects are"));
    TrackBar2->setAccessibleName(QStringLiteral("Music Volume"));
    TrackBar2->setAccessibleDescription(QStringLiteral("how loud the music is"));
    connect(TrackBar1, &VolumeSlider::changed, this, &TVolumeControl::TrackBar1Change);
    connect(TrackBar2, &VolumeSlider::changed, this, &TVolumeControl::TrackBar2Change);

    BeatClock = makeCheckBox(QStringLiteral("Beat the Clock"), {20, 244, 157, 17}, text, this);
    BeatClock->setObjectName(QStringLiteral("BeatClock"));
    BeatClock->setAccessibleName(QStringLiteral("Beat the Clock"));
    BeatClock->setAccessibleDescription(QStringLiteral("a countdown for every game"));
    connect(BeatClock, &QCheckBox::clicked, this, &TVolumeControl::BeatClockClick);

    CB1 = new DropDownList(this);
    CB1->setObjectName(QStringLiteral("CB1"));
    CB1->setGeometry(200, 236, 65, 31);
    CB1->setFont(text);
    for (int seconds = 10; seconds <= 120; seconds += 10)
        CB1->addItem(QString::number(seconds));
    CB1->setCurrentIndex(2);
    // A screen reader names a list by the label beside it, and says its choice.
    Label5->setBuddy(CB1);
    CB1->setFrame(false); // a flat list with no bevel, on cream
    QPalette listColours = CB1->palette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
        listColours.setColor(role, cream);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        listColours.setColor(QPalette::Active, role, controlText), listColours.setColor(QPalette::Inactive, role, controlText);
    CB1->setPalette(listColours);

    SFXLabel = makeCheckBox(QStringLiteral("SFX -  On"), {20, 300, 133, 17}, text, this);
    SFXLabel->setObjectName(QStringLiteral("SFXLabel"));
    // Its caption says "On" or "Off", which the box's own state already tells.
    SFXLabel->setAccessibleName(QStringLiteral("Sound"));
    SFXLabel->setAccessibleDescription(QStringLiteral("music and sound effects"));
    connect(SFXLabel, &QCheckBox::clicked, this, &TVolumeControl::SFXLabelClick);

    SpeedButton1 = new widgets::FlatButton(QStringLiteral("OK"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(240, 292, 97, 29);
    SpeedButton1->setFont(text);
    SpeedButton1->setTextColour(QColor(255, 255, 0));
    connect(SpeedButton1, &QAbstractButton::clicked, this, &TVolumeControl::SpeedButton1Click);

    setTabOrder(TrackBar1, TrackBar2);
    setTabOrder(TrackBar2, SFXLabel);
    setTabOrder(SFXLabel, BeatClock);
    setTabOrder(BeatClock, CB1);
}

void TVolumeControl::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        platform::fonts::registerRemainingFonts();
        FormShow();
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        // A desktop that places windows itself (Wayland) puts the dialog over
        // the menu only when it knows the menu is its parent.
        if (QWindow* window = windowHandle(); window && parentWidget())
            window->setTransientParent(parentWidget()->window()->windowHandle());
        // Each showing starts on the first control, whatever had the keyboard last time.
        TrackBar1->setFocus(Qt::OtherFocusReason);
    }
    QDialog::showEvent(event);
}

// Return and the keypad's Enter close the dialog as OK does, unless the
// seconds list is open and takes them for its choice.
void TVolumeControl::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        SpeedButton1->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The sliders take over the devices' volumes. A slider that moves reports a
// change, which writes its value back to both channels; one already in place
// writes nothing.
void TVolumeControl::FormShow()
{
    takeOverVolume(m_music, TrackBar2);
    takeOverVolume(m_effects, TrackBar1);
}

void TVolumeControl::takeOverVolume(platform::OutputVolume& device, VolumeSlider* slider)
{
    if (!device.hasVolumeControl())
        return;
    if (const std::optional<quint32> volume = device.volume())
        slider->setValue(Silence - platform::stereo::left(*volume));
}

void TVolumeControl::applyVolume(platform::OutputVolume& device, const VolumeSlider* slider)
{
    if (device.hasVolumeControl())
        device.setVolume(platform::stereo::bothChannels(static_cast<quint16>(Silence - slider->value())));
}

void TVolumeControl::TrackBar1Change()
{
    applyVolume(m_effects, TrackBar1);
}

void TVolumeControl::TrackBar2Change()
{
    applyVolume(m_music, TrackBar2);
}

void TVolumeControl::SFXLabelClick()
{
    const bool on = SFXLabel->isChecked();
    m_settings.SoundOn = on;
    SFXLabel->setText(on ? QStringLiteral("SFX - On") : QStringLiteral("SFX - Off"));
}

void TVolumeControl::BeatClockClick()
{
    CB1->setEnabled(BeatClock->isChecked());
}

void TVolumeControl::SpeedButton1Click()
{
    reject();
}

int TVolumeControl::countdownChoice() const
{
    return CB1->currentText().toInt();
}

// However the dialog is closed, its choices apply: sound as the box shows it,
// and the countdown switched on with the chosen length, or off keeping its length.
void TVolumeControl::done(int result)
{
    m_settings.SoundOn = SFXLabel->isChecked();
    m_settings.CountdownOn = BeatClock->isChecked();
    if (m_settings.CountdownOn)
        m_settings.CountdownSeconds = countdownChoice();
    QDialog::done(result);
}

} // namespace kippamoo::options
