#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;

namespace kippamoo::platform {
class OutputVolume;
}

namespace kippamoo::widgets {
class FlatButton;
}

namespace kippamoo::options {

class DropDownList;
class VolumeSlider;
struct Settings;

// The options dialog: the loudness of the effects and of the music, which act
// on their output devices at once, sound on or off, and the "Beat the Clock"
// countdown with its length. Its control states carry over between showings.
// The sound box switches the shared sound setting at once; the countdown
// choices take effect when the dialog closes.
class TVolumeControl final : public QDialog {
    Q_OBJECT

public:
    static constexpr QSize ClientSize{355, 334};
    static constexpr int Silence = 65535; // the slider's bottom end; its top, 0, is full volume

    // effects: "wave output device 0"; music: "MIDI output device 0".
    TVolumeControl(platform::OutputVolume& effects, platform::OutputVolume& music, Settings& settings,
                   QWidget* parent = nullptr);

    // The countdown length the list shows, in seconds.
    int countdownChoice() const;

    void FormShow();
    void TrackBar1Change();
    void TrackBar2Change();
    void SFXLabelClick();
    void BeatClockClick();
    void SpeedButton1Click();

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    static void takeOverVolume(platform::OutputVolume& device, VolumeSlider* slider);
    static void applyVolume(platform::OutputVolume& device, const VolumeSlider* slider);

    platform::OutputVolume& m_effects;
    platform::OutputVolume& m_music;
    Settings& m_settings;

    VolumeSlider* TrackBar1 = nullptr; // effects
    VolumeSlider* TrackBar2 = nullptr; // music
    QCheckBox* SFXLabel = nullptr;
    QCheckBox* BeatClock = nullptr;
    DropDownList* CB1 = nullptr;
    widgets::FlatButton* SpeedButton1 = nullptr;
};

} // namespace kippamoo::options
