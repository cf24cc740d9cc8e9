#include "BoardForm.h"

#include "BoardCatalogue.h"
#include "CardWidget.h"

#include "platform/Error.h"
#include "platform/Fonts.h"
#include "platform/MessageBoxes.h"
#include "platform/WindowBuffer.h"
#include "widgets/Assistive.h"
#include "widgets/FlatButton.h"
#include "widgets/KeyboardHighlight.h"
#include "widgets/ScaledStage.h"
#include "widgets/ScreenFollower.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace kippamoo::boards {
namespace {

constexpr int TitleBarHeight = 49;
constexpr int StatusBarHeight = 41;
constexpr int TitleFontPixels = 27;
constexpr int StatusFontPixels = 24;
constexpr int CloseFontPixels = 32;
constexpr QRect PlayButtonRect{0, 0, 69, 49};
constexpr int CloseButtonSide = 49;
constexpr int CloseButtonRightGap = 2;
constexpr int ScoreLabelTop = 4;
constexpr QSize ScoreLabelSize{797, 33};
constexpr int GridLeft = 15;
constexpr int GridTop = 50;
constexpr int ColumnStep = 129;
constexpr int RowStep = 127;

// The card an arrow key moves the highlight to: one step across the 4 x 6
// grid, staying put at its edges.
int cardAfterArrow(int index, int key)
{
    const int row = index / CardColumns, column = index % CardColumns;
    switch (key) {
    case Qt::Key_Left:
        return column > 0 ? index - 1 : index;
    case Qt::Key_Right:
        return column < CardColumns - 1 ? index + 1 : index;
    case Qt::Key_Up:
        return row > 0 ? index - CardColumns : index;
    case Qt::Key_Down:
        return row < CardRows - 1 ? index + CardColumns : index;
    default:
        return index;
    }
}

void paintBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

} // namespace

BoardForm::BoardForm(const BoardDefinition& definition, const BoardContext& context, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint),
      m_definition(definition),
      m_engine(definition.rules, context.host, context.loop, context.random),
      m_pictures(context.pictures)
{
    setObjectName(definition.instanceName);
    setWindowTitle(definition.windowText);
    // The caption stays the window text; a screen reader names the board by its title.
    setAccessibleName(definition.title);
    setModal(true);
    paintBackground(this, definition.windowColour);

    m_stage = new widgets::ScaledStage(LayoutSize, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stage);

    m_highlight = std::make_unique<widgets::KeyboardHighlight>(widgets::KeyboardHighlight::Controls{
        [this](int index) { return m_cards[index]; },
        cardAfterArrow,
        [this](int index) { m_engine.CoverMouseDown(index); },
        [this](int shownCard) { drawHighlight(shownCard); },
    });
    m_screens = std::make_unique<widgets::ScreenFollower>([this](QScreen* screen) { fillScreen(screen); });
    FormCreate();
}

BoardForm::~BoardForm() = default;

void BoardForm::FormCreate()
{
    buildCards();
    buildTitleBar();
    buildStatusBar();
    connect(m_stage, &widgets::ScaledStage::scaleChanged, this, [this](qreal scale) {
        for (CardWidget* card : m_cards)
            card->setScale(scale);
        usePicturesFor(devicePixelRatioF());
    });
    connect(&m_engine, &BoardEngine::cardChanged, this, &BoardForm::showCard);
    connect(&m_engine, &BoardEngine::statusChanged, m_scoreLabel, &QLabel::setText);
    m_announcer = new widgets::Announcer(this);
    connect(&m_engine, &BoardEngine::outcome, m_announcer, &widgets::Announcer::say);
    connect(&m_engine, &BoardEngine::playEnabledChanged, m_playButton, &QWidget::setEnabled);
    connect(&m_engine, &BoardEngine::pressFinished, this, &BoardForm::closeWhenPressIsOver);
    m_engine.FormCreate();
    m_playButton->setEnabled(m_engine.playEnabled());
    m_playButton->setAccessibleDescription(QStringLiteral("Deals a new game (F2)"));
    m_closeButton->setAccessibleDescription(QStringLiteral("Escape"));
    watchThePointer();
}

// The pointer takes over from the keyboard: any move or press of the mouse
// over the board takes the highlight away.
void BoardForm::watchThePointer()
{
    setMouseTracking(true);
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
        if (!qobject_cast<widgets::FlatButton*>(child))
            child->setMouseTracking(true);
    }
}

bool BoardForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle()) {
        if (event->type() == QEvent::Expose) {
            platform::prepareWindowBuffer(*this); // a window made anew: its screen-sized buffer
            takeUpdatesPostedAtShow();
        }
        return QDialog::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        m_highlight->hide();
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// Every widget shown posts itself a request to be repainted, which would
// otherwise arrive only after the window's exposure has painted it all: a
// second full paint of the screen, and until then, on a board shown again, the
// picture it had when it was hidden. Taken before the exposure, the requests
// join the one paint it makes.
void BoardForm::takeUpdatesPostedAtShow()
{
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateLater);
    for (QWidget* child : findChildren<QWidget*>())
        QCoreApplication::sendPostedEvents(child, QEvent::UpdateLater);
}

void BoardForm::buildCards()
{
    const int side = m_definition.cardSize;
    for (int row = 0; row < CardRows; ++row) {
        for (int column = 0; column < CardColumns; ++column) {
            const int index = row * CardColumns + column;
            auto* card = new CardWidget(index, m_stage);
            card->setObjectName(QStringLiteral("Card%1").arg(index));
            m_stage->place(card, QRect(column * ColumnStep + GridLeft, row * RowStep + GridTop, side, side));
            connect(card, &CardWidget::pressed, &m_engine, &BoardEngine::CoverMouseDown);
            m_cards[index] = card;
        }
    }
}

void BoardForm::buildTitleBar()
{
    const QFont titleFont = platform::fonts::game(TitleFontPixels);
    m_titleBar = new QLabel(m_definition.title, m_stage);
    m_titleBar->setObjectName(QStringLiteral("Panel1"));
    m_titleBar->setAlignment(Qt::AlignCenter);
    m_titleBar->setFont(titleFont);
    paintBackground(m_titleBar, m_definition.windowColour);
    setTextColour(m_titleBar, m_definition.textColour);
    m_stage->place(m_titleBar, QRect(0, 0, LayoutSize.width(), TitleBarHeight), TitleFontPixels);

    m_playButton = new widgets::FlatButton(QStringLiteral("Play"), m_titleBar);
    m_playButton->setObjectName(QStringLiteral("PlayBtn"));
    m_playButton->setFont(titleFont);
    m_playButton->setTextColour(m_definition.textColour);
    m_stage->place(m_playButton, PlayButtonRect, TitleFontPixels);
    connect(m_playButton, &QAbstractButton::clicked, &m_engine, &BoardEngine::PlayBtnClick);

    m_closeButton = new widgets::CloseCrossButton(m_titleBar);
    m_closeButton->setObjectName(QStringLiteral("SpeedButton2"));
    m_stage->place(m_closeButton,
                   QRect(LayoutSize.width() - CloseButtonRightGap - CloseButtonSide, 0, CloseButtonSide,
                         CloseButtonSide),
                   CloseFontPixels);
    connect(m_closeButton, &QAbstractButton::clicked, this, &BoardForm::SpeedButton2Click);
    m_titleBar->raise(); // the bars lie over the cards' edges
}

void BoardForm::buildStatusBar()
{
    m_statusBar = new QWidget(m_stage);
    m_statusBar->setObjectName(QStringLiteral("Panel2"));
    paintBackground(m_statusBar, m_definition.windowColour);
    const QRect barRect(0, LayoutSize.height() - StatusBarHeight, LayoutSize.width(), StatusBarHeight);
    m_stage->place(m_statusBar, barRect);

    m_scoreLabel = new QLabel(m_statusBar);
    m_scoreLabel->setObjectName(QStringLiteral("ScoreLabel"));
    m_scoreLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scoreLabel->setFont(platform::fonts::game(StatusFontPixels));
    setTextColour(m_scoreLabel, m_definition.textColour);
    m_stage->place(m_scoreLabel,
                   QRect(QPoint(m_definition.scoreLabelLeft, barRect.top() + ScoreLabelTop), ScoreLabelSize),
                   StatusFontPixels);
    m_statusBar->raise();
}

widgets::FlatButton* BoardForm::closeButton() const
{
    return m_closeButton;
}

platform::Picture BoardForm::facePicture(int faceValue)
{
    return m_pictures.drawn(m_definition.faces.at(faceValue), m_drawingSize);
}

// The back and the faces are drawn at the size the cards show them; when that
// size changes, the cards take them again at the new size.
void BoardForm::usePicturesFor(qreal pixelRatio)
{
    const DrawingSize size{m_stage->scale(), pixelRatio, m_cards[0]->size()};
    if (m_picturesDrawnAt == size)
        return;
    m_picturesDrawnAt = size;
    m_drawingSize = size;
    m_cover = m_pictures.drawn(cardBack(), size);
    for (int index = 0; index < CardCount; ++index)
        showCard(index);
}

void BoardForm::showCard(int index)
{
    const Card& card = m_engine.state().Cards[index];
    m_cards[index]->setPicture(card.isFaceDown() ? m_cover : faceOrBlank(card.faceValue()));
    m_cards[index]->setSpokenFace(card.isFaceDown() ? QString() : m_definition.spokenFaces.value(card.faceValue()));
}

// A face that cannot be decoded must not break the game in the middle of a
// press: the card turns up blank, and the damage is told once, after the press.
platform::Picture BoardForm::faceOrBlank(int faceValue)
{
    if (m_blankFaces.contains(faceValue))
        return {};
    try {
        return facePicture(faceValue);
    } catch (const platform::Error& error) {
        QMetaObject::invokeMethod(
            this, [message = error.message()] { platform::showStandardError(message); }, Qt::QueuedConnection);
        m_blankFaces.insert(faceValue);
        return {};
    }
}

int BoardForm::ShowModal()
{
    QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    winId(); // the native window, whose screen is followed
    m_screens->watch(windowHandle());
    if (QWindow* window = windowHandle(); window && screen)
        window->setScreen(screen);
    m_screens->follow(screen);
    setWindowState(windowState() | Qt::WindowFullScreen);
    return exec();
}

void BoardForm::releaseNativeWindow()
{
    if (isVisible())
        return;
    m_screens->stop();
    destroy();
}

// Full screen is a request to the window manager, which may not be there to
// follow a change of the screen: the board sets its own size as well, and the
// stage re-scales the layout to it.
void BoardForm::fillScreen(QScreen* screen)
{
    setGeometry(screen->geometry());
    // A screen of another pixel ratio. A board not shown yet takes its
    // pictures when shown, once its layout has the new size: taken now, they
    // would be decoded for the size it had before.
    if (isVisible())
        usePicturesFor(screen->devicePixelRatio());
}

void BoardForm::SpeedButton2Click()
{
    close();
}

void BoardForm::showEvent(QShowEvent* event)
{
    // The back and the faces are decoded when the board is first shown, at
    // the size it is shown at: the boards are all made at the start.
    usePicturesFor(devicePixelRatioF());
    QDialog::showEvent(event);
    if (QWindow* window = windowHandle())
        window->installEventFilter(this); // its exposure, once more if the window was made anew
    if (!event->spontaneous())
        m_engine.FormShow();
}

void BoardForm::closeEvent(QCloseEvent* event)
{
    // A close asked for during a try's pause takes effect once the try is played out.
    if (m_engine.pressUnderWay()) {
        m_closeRequested = true;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void BoardForm::closeWhenPressIsOver()
{
    if (m_closeRequested) {
        m_closeRequested = false;
        close();
    }
}

void BoardForm::done(int result)
{
    if (isVisible())
        m_engine.FormClose();
    QDialog::done(result);
}

void BoardForm::keyPressEvent(QKeyEvent* event)
{
    if (handleGameKey(*event)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

int BoardForm::highlightedCard() const
{
    return m_highlight->shown();
}

// The arrows move the highlight over the cards; Space or Enter turns the
// highlighted card as a mouse press on it would, refusals and all; F2 is Play;
// Escape and Ctrl+W leave the board as its cross does.
bool BoardForm::handleGameKey(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (event.key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        m_closeButton->click();
        return true;
    }
    if (event.key() == Qt::Key_W && modifiers == Qt::ControlModifier) {
        m_closeButton->click();
        return true;
    }
    if (modifiers != Qt::NoModifier)
        return false;
    if (event.key() == NewGameKey) {
        m_playButton->click(); // does nothing while Play is disabled
        return true;
    }
    return m_highlight->handleKey(event.key());
}

void BoardForm::drawHighlight(int shownCard)
{
    for (CardWidget* card : m_cards)
        card->setHighlighted(card->index() == shownCard);
}

} // namespace kippamoo::boards
