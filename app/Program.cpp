#include "Program.h"

#include "GameServices.h"
#include "memoryMatchu.h"

#include "boards/BoardCatalogue.h"
#include "boards/BoardForm.h"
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
#include "sound/DeferredSoundSystem.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QThread>
#include <QTimer>

namespace kippamoo::app {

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
    m_cardPictures = std::make_unique<boards::CardPictures>();
    const boards::BoardContext context{*m_services, m_loop, m_random, *m_cardPictures};
    QWidget* owner = m_mainForm.get(); // keeps the boards above the menu
    m_boardOfButton.assign(size_t(boards::boardCatalogue().size()), nullptr);
    for (int slot : boards::menuSlotsInCreationOrder()) {
        m_boards.push_back(boards::boardCatalogue().at(slot).makeWindow(context, owner));
        m_boardOfButton[size_t(slot)] = m_boards.back().get();
        m_mainForm->setBoard(slot, m_boardOfButton[size_t(slot)]);
    }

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

// The window icon, read as the PNG it is, by Qt's own reader: any other way
// would load every image plugin installed before the first window can be shown.
QIcon programIcon()
{
    const QByteArray png = platform::resources::load(QStringLiteral("icon"), QStringLiteral("MAINICON"));
    return QIcon(QPixmap::fromImage(platform::readBuiltInFormat(png, "png")));
}

} // namespace

struct Kippamoo::Parts {
    Parts(int& argc, char** argv) : application(argc, argv, QStringLiteral("Kippamoo"))
    {
        QApplication::setWindowIcon(programIcon());
        // A signal ends the run wherever it finds it: on a board, in a pause,
        // in a modal window or an error box.
        QObject::connect(&terminationSignals, &platform::TerminationSignals::arrived, &application,
                         [this] { loop.requestEnd(); });
        terminationSignals.watch();
    }

    // First of all, so that a signal at any moment of the start ends the run in order.
    platform::TerminationSignals terminationSignals;

    // Before the first thread starts. It buys about half a megabyte of the
    // 48 MB the menu with music may hold.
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
        TitlePicturePreload() { platform::Picture::preload(QStringLiteral("menu"), QStringLiteral("rockroll")); }
    } titlePicture;

    platform::Application application;
    platform::QtMessageLoop loop;
    platform::RandomGenerator random;
    // Opened by the first tune, after the menu's first paint.
    sound::DeferredSoundSystem sound;
};

Kippamoo::Kippamoo(int& argc, char** argv) : m_parts(std::make_unique<Parts>(argc, argv))
{
    try {
        sound::DeferredSoundSystem& sound = m_parts->sound;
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
    using platform::TerminationSignals;
    // A signal that came while the program was being built ends it before anything is shown.
    if (TerminationSignals::received())
        return TerminationSignals::exitStatus(TerminationSignals::received());
    m_program->start();
    const int status = m_parts->loop.endRequested() ? 0 : QApplication::exec();
    // A signal ends the loop with 0; its own status is the program's.
    return TerminationSignals::received() ? TerminationSignals::exitStatus(TerminationSignals::received()) : status;
}

void Kippamoo::closeWindows()
{
    m_program.reset();
}

int runKippamoo(int& argc, char** argv)
{
    try {
        Kippamoo kippamoo(argc, argv);
        return kippamoo.run();
    } catch (const platform::Error&) {
        return 1;
    }
}

} // namespace kippamoo::app
