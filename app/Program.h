#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace kippamoo::platform {
class EffectPlayer;
class MessageLoop;
class OutputVolume;
class RandomGenerator;
class SequencerDevice;
} // namespace kippamoo::platform

namespace kippamoo::boards {
class BoardForm;
class CardPictures;
} // namespace kippamoo::boards

namespace kippamoo::options {
class TVolumeControl;
}

namespace kippamoo::app {

class GameServices;
class TMainForm;

// The program's windows and the services they share. Every window is made
// once, hidden, in a fixed order, the main menu first, and lives until the end.
// Only the menu is made before it is shown: the other windows, and the menu's
// show handler that starts the first tune, follow right after its first paint,
// or at once when input arrives before that.
class Program {
public:
    struct Services {
        platform::MessageLoop& loop;
        platform::RandomGenerator& random;
        platform::EffectPlayer& effects;
        std::unique_ptr<platform::SequencerDevice> musicDevice;
        platform::OutputVolume& effectsVolume;
        platform::OutputVolume& musicVolume;
    };

    explicit Program(Services services);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Shows the main menu; the event loop then runs the program until it is closed.
    void start();
    // Makes the windows after the menu and runs the menu's show handler, once.
    void finishStart();
    // True once every window has been made.
    bool windowsMade() const { return m_volumeControl != nullptr; }

    TMainForm& mainForm() { return *m_mainForm; }
    options::TVolumeControl& volumeControl() { return *m_volumeControl; }
    // The board behind a game button of the menu, from the top (0) down.
    boards::BoardForm& board(int gameButton) const;

    // The windows made so far, in the order they were made.
    QList<QWidget*> windowsInCreationOrder() const;

    // The card pictures the boards share.
    const boards::CardPictures& cardPictures() const { return *m_cardPictures; }

private:
    class StartFinisher;

    void makeRemainingWindows();

    platform::MessageLoop& m_loop;
    platform::RandomGenerator& m_random;
    platform::OutputVolume& m_effectsVolume;
    platform::OutputVolume& m_musicVolume;
    QPointer<StartFinisher> m_startFinisher;
    std::unique_ptr<GameServices> m_services;
    std::unique_ptr<TMainForm> m_mainForm;
    std::unique_ptr<boards::CardPictures> m_cardPictures;     // outlives the boards that show them
    std::vector<std::unique_ptr<boards::BoardForm>> m_boards; // in the order they were made
    std::vector<boards::BoardForm*> m_boardOfButton;
    std::unique_ptr<options::TVolumeControl> m_volumeControl;
};

// The whole program: the application object, the services the windows share,
// and the windows themselves.
class Kippamoo {
public:
    // Throws platform::Error when the program cannot be built (a damaged build).
    Kippamoo(int& argc, char** argv);
    ~Kippamoo();
    Kippamoo(const Kippamoo&) = delete;
    Kippamoo& operator=(const Kippamoo&) = delete;

    Program& program() { return *m_program; }

    // Shows the main menu and runs the event loop until it is closed.
    int run();

    // Closes the windows: the music stops and the tune file goes.
    void closeWindows();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
    std::unique_ptr<Program> m_program;
};

// The program entry: returns the exit code.
int runKippamoo(int& argc, char** argv);

} // namespace kippamoo::app
