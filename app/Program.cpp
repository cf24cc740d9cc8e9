#include "Program.h"

#include "memoryMatchu.h"

#include "pairsu.h"

#include "platform/Application.h"
#include "platform/EffectPlayer.h"
#include "platform/MessageBoxes.h"
#include "platform/Resources.h"
#include "platform/RandomGenerator.h"
#include "platform/SequencerDevice.h"
#include "platform/Timers.h"

#include <QIcon>

namespace kippamoo::app {

Program::Program(Services services)
{
    m_mainForm = std::make_unique<TMainForm>(services.effects, std::move(services.musicDevice), services.random);
    const boards::BoardContext context{*m_mainForm, services.loop, services.random};
    m_animalForm = std::make_unique<boards::TAnimalForm>(context, m_mainForm.get());
    m_mainForm->setBoard(0, m_animalForm.get());
}

// Windows go in the reverse order of their making, the main menu last.
Program::~Program()
{
    m_animalForm.reset();
    m_mainForm.reset();
}

void Program::start()
{
    m_mainForm->show();
}

QList<QWidget*> Program::windowsInCreationOrder() const
{
    return {m_mainForm.get(), m_animalForm.get()};
}

struct Kippamoo::Parts {
    Parts(int& argc, char** argv) : application(argc, argv, QStringLiteral("Kippamoo"))
    {
        QApplication::setWindowIcon(
            QIcon(platform::resources::path(QStringLiteral("ICON"), QStringLiteral("MAINICON"))));
    }

    platform::Application application;
    platform::QtMessageLoop loop;
    platform::RandomGenerator random;
    platform::SilentEffectPlayer effects;
};

Kippamoo::Kippamoo(int& argc, char** argv) : m_parts(std::make_unique<Parts>(argc, argv))
{
    try {
        m_program = std::make_unique<Program>(Program::Services{
            m_parts->loop, m_parts->random, m_parts->effects, std::make_unique<platform::SilentSequencer>()});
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
    return QApplication::exec();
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
