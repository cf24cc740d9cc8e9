#pragma once

#include "platform/Picture.h"

#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QScreen;

namespace kippamoo::platform {
class RandomGenerator;
}

namespace kippamoo::sound {
class MediaPlayer;
}

namespace kippamoo::boards {
class BoardForm;
}

namespace kippamoo::widgets {
class FlatButton;
class KeyboardHighlight;
class ScreenFollower;
} // namespace kippamoo::widgets

namespace kippamoo::options {
class TVolumeControl;
struct Settings;
} // namespace kippamoo::options

namespace kippamoo::app {

class GameServices;
class PreviewImage;

// The main menu window: the title picture, a column of game buttons, one for
// each board of the catalogue, with a preview of each board, "Options" and "Close", and an invisible link to the
// web site over the title. It starts the first tune, switches the display
// mode for the run, and applies the options when their dialog closes.
class TMainForm final : public QWidget {
    Q_OBJECT

public:
    // One game button for each board of the catalogue.
    static int gameButtonCount();
    static QSize clientSize();
    static inline const QString WebSiteAddress = QStringLiteral("https://kippamoo.org/");

    TMainForm(GameServices& services, platform::RandomGenerator& random);
    ~TMainForm() override;

    // The display mode found at start, put back at the end.
    int SavedWidth = 0;
    int SavedHeight = 0;
    int SavedBitsPerPixel = 0;
    // The tunes the music chooses from.
    const std::array<QString, 8>& Tunes;

    sound::MediaPlayer* MediaPlayer1 = nullptr;
    // The options dialog, made after the menu.
    options::TVolumeControl* VolumeControl = nullptr;

    // The board a game button opens; buttons with no board yet do nothing.
    void setBoard(int gameButton, boards::BoardForm* board);

    // The settings the boards, the music and the options dialog share.
    options::Settings& settings();

    // Event handlers.
    void FormShow();
    void FormDestroy();
    void FormMouseMove();
    void GameButtonClick(int gameButton);
    void GameButtonMouseMove(int gameButton);
    void SpeedButton8Click();
    void SpeedButton12Click();
    void Label2MouseDown();

    // The buttons the arrow keys go through: the game buttons from the top,
    // then "Options" and "Close".
    static int optionsButtonIndex() { return gameButtonCount(); }
    static int closeButtonIndex() { return gameButtonCount() + 1; }
    static int menuButtonCount() { return gameButtonCount() + 2; }
    widgets::FlatButton* menuButton(int index) const;
    // The button the keyboard's highlight is on, or -1 while it is not shown.
    int highlightedButton() const;
    // The key that ends the program from any of its windows, as Close does.
    static inline const QKeyCombination QuitKey{Qt::ControlModifier, Qt::Key_Q};

    // The controls, for tests.
    widgets::FlatButton* gameButton(int index) const { return m_gameButtons[index].button; }
    widgets::FlatButton* SpeedButton8() const { return m_closeButton; }
    widgets::FlatButton* SpeedButton12() const { return m_optionsButton; }
    PreviewImage* Image1() const { return m_preview; }
    QLabel* Label2() const { return m_link; }
    QWidget* Bevel1() const { return m_bevel; }

signals:
    // The menu was closed: the program ends.
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct GameButton {
        widgets::FlatButton* button = nullptr;
        boards::BoardForm* board = nullptr;
        QString previewName;
        std::optional<platform::Picture> preview;
    };

    void FormCreate();
    void buildControls();
    const platform::Picture& previewPicture(int gameButton);
    void keepOnScreen();
    void drawHighlight(int shownButton);
    void hideHighlight();
    void backFromModalWindow();

    GameServices& m_services;
    platform::RandomGenerator& m_random;
    platform::Picture m_background; // rockroll
    std::vector<GameButton> m_gameButtons;
    widgets::FlatButton* m_optionsButton = nullptr;
    widgets::FlatButton* m_closeButton = nullptr;
    PreviewImage* m_preview = nullptr;
    QLabel* m_link = nullptr;
    QWidget* m_bevel = nullptr;
    bool m_destroyed = false;
    std::unique_ptr<widgets::KeyboardHighlight> m_highlight;
    std::unique_ptr<widgets::ScreenFollower> m_screens;
    class QuitKeyWatch;
    std::unique_ptr<QuitKeyWatch> m_quitKeyWatch;
};

} // namespace kippamoo::app
