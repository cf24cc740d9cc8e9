#pragma once

#include "BoardDefinition.h"
#include "CardPictures.h"
#include "engine/BoardEngine.h"

#include "platform/Picture.h"

#include <QDialog>

#include <QSet>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QScreen;

namespace kippamoo::widgets {
class Announcer;
class CloseCrossButton;
class FlatButton;
class KeyboardHighlight;
class ScaledStage;
class ScreenFollower;
} // namespace kippamoo::widgets

namespace kippamoo::boards {

class CardWidget;

// What every board window is made with.
struct BoardContext {
    GameHost& host;
    platform::MessageLoop& loop;
    platform::RandomGenerator& random;
    // Where the board's pictures, its faces and its back, come from.
    CardPictures& pictures;
};

// A board window: the title bar with Play and the close cross, the 4 x 6 grid
// of cards and the status line, laid out for 800 x 600 and scaled to fill the
// screen. The game itself is played by its BoardEngine.
class BoardForm : public QDialog {
    Q_OBJECT

public:
    static constexpr QSize LayoutSize{800, 600};

    BoardForm(const BoardDefinition& definition, const BoardContext& context, QWidget* parent = nullptr);
    ~BoardForm() override;

    const BoardDefinition& definition() const { return m_definition; }
    BoardEngine& engine() { return m_engine; }
    const BoardEngine& engine() const { return m_engine; }

    // Shows the board over the whole screen the menu is on, and returns when
    // its close button closes it. While shown, it follows that screen: a change
    // of size or a rotation re-scales it, and when the screen goes away it
    // fills the one it moved to.
    int ShowModal();

    // A closed board keeps its screen-sized native window, and the buffer it
    // is painted through (8 MB at 1920 x 1080), until this lets them go; its
    // next showing makes them again. Does nothing while the board is shown.
    void releaseNativeWindow();

    // The close button: the board closes, once a press under way has been played out.
    // Escape and Ctrl+W do the same.
    void SpeedButton2Click();

    // The widgets, for tests and for the menu's previews.
    CardWidget* card(int index) const { return m_cards[index]; }
    widgets::FlatButton* PlayBtn() const { return m_playButton; }
    widgets::FlatButton* closeButton() const;
    QLabel* ScoreLabel() const { return m_scoreLabel; }
    QLabel* titleBar() const { return m_titleBar; }
    QWidget* statusBar() const { return m_statusBar; }

    // The card the keyboard's highlight is on, or -1 while it is not shown.
    int highlightedCard() const;
    // What a screen reader is told of the game's outcomes.
    widgets::Announcer* announcer() const { return m_announcer; }

    // The key that deals a new game, as Play does when it is enabled.
    static constexpr Qt::Key NewGameKey = Qt::Key_F2;

    // The picture a card shows for a face value, and the card back, as the
    // board draws them now. Throws platform::Error for a face that cannot be decoded.
    platform::Picture facePicture(int faceValue);
    const platform::Picture& Cover() const { return m_cover; }

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void buildTitleBar();
    void buildStatusBar();
    void buildCards();
    void usePicturesFor(qreal pixelRatio);
    void showCard(int index);
    platform::Picture faceOrBlank(int faceValue);
    void closeWhenPressIsOver();
    bool handleGameKey(const QKeyEvent& event);
    void drawHighlight(int shownCard);
    void watchThePointer();
    void takeUpdatesPostedAtShow();
    void fillScreen(QScreen* screen);

    BoardDefinition m_definition;
    BoardEngine m_engine;
    CardPictures& m_pictures;
    DrawingSize m_drawingSize;
    std::optional<DrawingSize> m_picturesDrawnAt; // none until the board is first shown
    platform::Picture m_cover;
    QSet<int> m_blankFaces; // faces that could not be decoded, shown blank from then on

    widgets::ScaledStage* m_stage = nullptr;
    QLabel* m_titleBar = nullptr;       // Panel1
    QWidget* m_statusBar = nullptr;     // Panel2
    QLabel* m_scoreLabel = nullptr;
    widgets::FlatButton* m_playButton = nullptr;
    widgets::CloseCrossButton* m_closeButton = nullptr;
    widgets::Announcer* m_announcer = nullptr;
    std::array<CardWidget*, CardCount> m_cards{};
    bool m_closeRequested = false;
    std::unique_ptr<widgets::KeyboardHighlight> m_highlight;
    std::unique_ptr<widgets::ScreenFollower> m_screens;
};

} // namespace kippamoo::boards
