// Starts the game, through its own start-up, and prints when its main window
// first painted (on the system-wide monotonic clock) and the process's peak
// memory then, and when the start had finished (every window made and the
// first tune started) with the peak memory then, and quits.
#include "FirstPaint.h"

#include "app/Program.h"
#include "app/memoryMatchu.h"
#include "sound/music/MediaPlayer.h"

int main(int argc, char** argv)
{
    kippamoo::app::Kippamoo game(argc, argv);
    kippamoo::app::Program& program = game.program();
    startupProbe::FirstPaint probe(&program.mainForm(), [&program] {
        return program.windowsInCreationOrder().size() == 12 && program.mainForm().MediaPlayer1->isOpen();
    });
    return game.run();
}
