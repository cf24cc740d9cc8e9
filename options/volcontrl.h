#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;

namespace kippamoo::platform {
class FlatButton;
class OutputVolume;
} // namespace kippamoo::platform

namespace kippamoo::options {

class DropDownList;
class VolumeSlider;

// The options dialog: the loudness of the effects and of the music, which act
// on their output devices at once, sound on or off, and the "Beat the Clock"
// countdown with its length. Its control states carry over between showings.
class TVolumeControl final : public QDialog {
    Q_OBJECT

public:
    static constexpr QSize ClientSize{355, 334};
    static constexpr int Silence = 65535; // the slider's bottom end; its top, 0, is full volume

    // effects: "wave output device 0"; music: "MIDI output device 0".
    // setSoundOn is told at once whenever the sound box is clicked.
    TVolumeControl(platform::OutputVolume& effects, platform::OutputVolume& music,
                   std::function<void(bool)> setSoundOn, QWidget* parent = nullptr);

    VolumeSlider* TrackBar1 = nullptr; // effects
    VolumeSlider* TrackBar2 = nullptr; // music
    QCheckBox* SFXLabel = nullptr;
    QCheckBox* BeatClock = nullptr;
    DropDownList* CB1 = nullptr;
    platform::FlatButton* SpeedButton1 = nullptr;

    void FormShow();
    void TrackBar1Change();
    void TrackBar2Change();
    void SFXLabelClick();
    void BeatClockClick();
    void SpeedButton1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    static void takeOverVolume(platform::OutputVolume& device, VolumeSlider* slider);
    static void applyVolume(platform::OutputVolume& device, const VolumeSlider* slider);

    platform::OutputVolume& m_effects;
    platform::OutputVolume& m_music;
    std::function<void(bool)> m_setSoundOn;
};

} // namespace kippamoo::options
