#include "Program.h"

#include "memoryMatchu.h"

#include "pairsu.h"

#include "platform/Application.h"
#include "platform/EffectPlayer.h"
#include "platform/Picture.h"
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

int runKippamoo(int& argc, char** argv)
{
    platform::Application application(argc, argv, QStringLiteral("Kippamoo"));
    const platform::Picture icon = platform::Picture::fromResource(QStringLiteral("ICON"), QStringLiteral("MAINICON"));
    application.setWindowIcon(QIcon(QPixmap::fromImage(icon.toImage())));

    platform::QtMessageLoop loop;
    platform::RandomGenerator random;
    platform::SilentEffectPlayer effects;
    Program program({loop, random, effects, std::make_unique<platform::SilentSequencer>()});
    program.start();
    return application.exec();
}

} // namespace kippamoo::app
