#include "Program.h"

#include "GameServices.h"
#include "memoryMatchu.h"

#include "boards/LoAlphaU.h"
#include "boards/UpAlphaU.h"
#include "boards/alphamatch3u.h"
#include "boards/coloursu.h"
#include "boards/facepairsu.h"
#include "boards/musicpaiirsu.h"
#include "boards/numpairsu.h"
#include "boards/pairs2u.h"
#include "boards/pairsu.h"
#include "boards/shapepairs3u.h"
#include "options/volcontrl.h"

#include "platform/Application.h"
#include "platform/DisplayPlatform.h"
#include "platform/EffectPlayer.h"
#include "platform/MemoryUse.h"
#include "platform/MessageBoxes.h"
#include "platform/Picture.h"
#include "platform/RandomGenerator.h"
#include "platform/Resources.h"
#include "platform/SequencerDevice.h"
#include "platform/TerminationSignals.h"
#include "platform/Timers.h"
#include "platform/audio/DeferredSoundSystem.h"
#include "sound/BackgroundMusic.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace kippamoo::app {

namespace {

template <typename Board>
boards::BoardForm* make(std::vector<std::unique_ptr<boards::BoardForm>>& made, const boards::BoardContext& context,
                        QWidget* owner)
{
    made.push_back(std::make_unique<Board>(context, owner));
    return made.back().get();
}

} // namespace

// Watches for the menu's first paint, and for input that comes before the
// start has finished, which must find every window made.
class Program::StartFinisher final : public QObject {
public:
    // Belongs to the menu, so that it goes with it if the start never finishes.
    StartFinisher(Program& program, QWidget& menu) : QObject(&menu), m_program(program), m_menu(menu)
    {
        menu.installEventFilter(this);
        qApp->installEventFilter(this);
    }

    // Stops watching; deleted once the event it may be filtering has been delivered.
    void retire()
    {
        m_menu.removeEventFilter(this);
        qApp->removeEventFilter(this);
        deleteLater();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_menu && event->type() == QEvent::Paint && !m_painted) {
            // The rest waits until this paint has reached the screen.
            m_painted = true;
            QTimer::singleShot(0, this, [this] { m_program.finishStart(); });
        } else if (isInput(event->type())) {
            m_program.finishStart();
        }
        return false;
    }

private:
    static bool isInput(QEvent::Type type)
    {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
        }
    }

    Program& m_program;
    QWidget& m_menu;
    bool m_painted = false;
};

Program::Program(Services services)
    : m_loop(services.loop),
      m_random(services.random),
      m_effectsVolume(services.effectsVolume),
      m_musicVolume(services.musicVolume)
{
    m_services = std::make_unique<GameServices>(services.effects, std::move(services.musicDevice), services.random);
    m_mainForm = std::make_unique<TMainForm>(*m_services, services.random);
    platform::MessageLoop& loop = services.loop;
    QObject::connect(m_mainForm.get(), &TMainForm::closed, [&loop] { loop.requestEnd(); });
}

void Program::makeRemainingWindows()
{
    const boards::BoardContext context{*m_services, m_loop, m_random};
    QWidget* owner = m_mainForm.get(); // keeps the boards above the menu
    auto* animalWords = make<boards::TAnimalWordForm>(m_boards, context, owner);
    auto* shapes = make<boards::TShapesForm>(m_boards, context, owner);
    auto* numbers = make<boards::TNumMAtchForm>(m_boards, context, owner);
    auto* capitals = make<boards::TAlphaMatchForm>(m_boards, context, owner);
    auto* smallLetters = make<boards::TloAlphaForm>(m_boards, context, owner);
    auto* upperLower = make<boards::TUpLoForm>(m_boards, context, owner);
    auto* animals = make<boards::TAnimalForm>(m_boards, context, owner);
    auto* music = make<boards::TMusicMatchForm>(m_boards, context, owner);
    auto* colours = make<boards::TColourMatchForm>(m_boards, context, owner);
    auto* funnyFaces = make<boards::TFacesForm>(m_boards, context, owner);

    m_boardOfButton = {animals, animalWords, shapes, numbers, capitals, smallLetters, upperLower,
                       colours, music,   funnyFaces};
    for (int button = 0; button < static_cast<int>(m_boardOfButton.size()); ++button)
        m_mainForm->setBoard(button, m_boardOfButton[button]);

    m_volumeControl = std::make_unique<options::TVolumeControl>(m_effectsVolume, m_musicVolume,
                                                                m_services->settings, m_mainForm.get());
    m_mainForm->VolumeControl = m_volumeControl.get();
}

// Windows go in the reverse order of their making, the main menu last.
Program::~Program()
{
    m_mainForm->VolumeControl = nullptr;
    m_volumeControl.reset();
    while (!m_boards.empty())
        m_boards.pop_back();
    m_mainForm.reset();
    m_services.reset();
}

void Program::start()
{
    if (!windowsMade())
        m_startFinisher = new StartFinisher(*this, *m_mainForm);
    m_mainForm->show();
}

void Program::finishStart()
{
    if (windowsMade())
        return;
    if (m_startFinisher)
        m_startFinisher->retire();
    try {
        makeRemainingWindows();
    } catch (const platform::Error& error) {
        // Only a damaged build can fail here: a resource missing from the
        // executable. Half a program is no use: it says so and ends.
        platform::showStandardError(error.message());
        m_loop.requestEnd();
        if (QThread::currentThread()->loopLevel() > 0)
            QCoreApplication::exit(1);
        return;
    }
    m_mainForm->FormShow();
}

boards::BoardForm& Program::board(int gameButton) const
{
    return *m_boardOfButton.at(static_cast<size_t>(gameButton));
}

QList<QWidget*> Program::windowsInCreationOrder() const
{
    QList<QWidget*> windows{m_mainForm.get()};
    for (const auto& board : m_boards)
        windows.append(board.get());
    if (m_volumeControl)
        windows.append(m_volumeControl.get());
    return windows;
}

namespace {

// The tunes the music plays: the synthesizer loads only the instruments they use.
QList<QByteArray> backgroundTunes()
{
    QList<QByteArray> tunes;
    for (const QString& name : sound::BackgroundMusic::defaultTunes())
        tunes.append(platform::resources::load(QStringLiteral("RCDATA"), name));
    return tunes;
}

// The window icon, read as the PNG it is, by Qt's own reader: any other way
// would load every image plugin installed before the first window can be shown.
QIcon programIcon()
{
    const QByteArray png = platform::resources::load(QStringLiteral("ICON"), QStringLiteral("MAINICON"));
    return QIcon(QPixmap::fromImage(platform::readBuiltInFormat(png, "png")));
}

} // namespace

struct Kippamoo::Parts {
    Parts(int& argc, char** argv) : application(argc, argv, QStringLiteral("Kippamoo"))
    {
        QApplication::setWindowIcon(programIcon());
        // A signal ends the run wherever it finds it: on a board, in a pause,
        // in a modal window or an error box.
        QObject::connect(&terminationSignals, &platform::TerminationSignals::received, &application,
                         [this] { loop.requestEnd(); });
    }

    // Before the first thread starts.
    struct AllocatorSetup {
        AllocatorSetup() { platform::limitAllocatorPools(); }
    } allocatorSetup;

    // Before the application object picks the display.
    struct DisplayPlatformChoice {
        DisplayPlatformChoice() { platform::fallBackFromMissingWayland(); }
    } displayPlatform;

    // The menu's title picture is a large progressive JPEG: it is decoded on a
    // worker thread while the application object connects to the display.
    struct TitlePicturePreload {
        TitlePicturePreload() { platform::Picture::preload(QStringLiteral("TMAINFORM"), QStringLiteral("rockroll")); }
    } titlePicture;

    platform::Application application;
    platform::TerminationSignals terminationSignals;
    platform::QtMessageLoop loop;
    platform::RandomGenerator random;
    // Opened by the first tune, after the menu's first paint.
    platform::audio::DeferredSoundSystem sound{platform::audio::soundFontCandidates(), backgroundTunes};
};

Kippamoo::Kippamoo(int& argc, char** argv) : m_parts(std::make_unique<Parts>(argc, argv))
{
    try {
        platform::audio::DeferredSoundSystem& sound = m_parts->sound;
        m_program = std::make_unique<Program>(Program::Services{m_parts->loop, m_parts->random, sound.effects(),
                                                                sound.musicDevice(), sound.effectsVolume(),
                                                                sound.musicVolume()});
    } catch (const platform::Error& error) {
        // Only a damaged build can fail here: a resource missing from the executable.
        platform::showStandardError(error.message());
        throw;
    }
}

// The windows go before the application object.
Kippamoo::~Kippamoo()
{
    m_program.reset();
}

int Kippamoo::run()
{
    m_program->start();
    if (m_parts->loop.endRequested())
        return 0;
    return QApplication::exec();
}

void Kippamoo::closeWindows()
{
    m_program.reset();
}

bool Kippamoo::soundFontStillLoading()
{
    const platform::audio::SoundServices* sound = m_parts->sound.opened();
    return sound && sound->soundFontStillLoading();
}

int runKippamoo(int& argc, char** argv)
{
    try {
        Kippamoo kippamoo(argc, argv);
        const int status = kippamoo.run();
        kippamoo.closeWindows();
        if (kippamoo.soundFontStillLoading()) {
            // Everything the user sees or owns is put away. The sound font's
            // loading cannot be cut short, and on a busy machine it can take
            // seconds: an ending program does not wait for it. Only our own
            // streams are flushed, as the loader holds the sound font's.
            std::fflush(stdout);
            std::fflush(stderr);
            std::_Exit(status);
        }
        return status;
    } catch (const platform::Error&) {
        return 1;
    }
}

} // namespace kippamoo::app
