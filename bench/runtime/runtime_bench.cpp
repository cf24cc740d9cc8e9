// Measures the running game, started through its own start-up with its real
// sound output (run it with SDL_AUDIODRIVER=dummy where there is no sound card):
//
//   runtime_bench memory [menu-seconds] [boards]
//       resident memory at each stage of a run, where it lies (heap, other
//       anonymous memory, libraries, mapped files), after the given time on
//       the menu with music playing, and after playing that many boards once.
//   runtime_bench latency [rounds]
//       from the press on a game button to the end of the board's first full
//       paint, and on to the X server having put that frame on the screen,
//       and from the press on a card to the end of its paint, for every
//       board, opened for the first time and again.
//   runtime_bench idle [seconds] [music|off|none]
//       the share of one core the process uses while nothing happens, on the
//       menu and on a board without the countdown: with music, with sound
//       switched off in the options, or with no sound output at all.
//
// Run it on an X display of the size wanted, for instance
//   xvfb-run -a -s "-screen 0 1920x1080x24" runtime_bench latency
#include "app/Program.h"
#include "app/memoryMatchu.h"
#include "boards/BoardForm.h"
#include "boards/CardPictures.h"
#include "boards/CardWidget.h"
#include "options/Settings.h"
#include "widgets/FlatButton.h"

#include "platform/MessageBoxes.h"
#include "sound/music/MediaPlayer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <sys/resource.h>
#include <vector>
#include <xcb/xcb.h>

using namespace kippamoo;

namespace {

double nowMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

// Runs the event loop for a while.
void wait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until `done` holds (or a minute has gone).
bool waitUntil(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 60000)
            return false;
        wait(5);
    }
    return true;
}

// Errors are counted, not shown: a box would wait for a click.
class CountedBoxes final : public platform::MessageBoxes {
public:
    void showError(const QString& caption, const QString& text) override
    {
        std::fprintf(stderr, "error box: %s: %s\n", qPrintable(caption), qPrintable(text));
    }
};

// ---------------------------------------------------------------- memory

struct MemoryMap {
    long residentKb = 0;
    long heapKb = 0;
    long anonymousKb = 0; // anonymous mappings besides the heap: large blocks, thread stacks
    long librariesKb = 0; // shared libraries: code and their data
    long otherFilesKb = 0;
    std::map<std::string, long> byFile;
};

MemoryMap readMemoryMap()
{
    MemoryMap map;
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return map;
    std::string name;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        const QByteArray first = line.left(line.indexOf(' '));
        const bool header = first.contains('-') && !first.endsWith(':'); // "start-end perms offset dev inode path"
        if (header) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            name = fields.size() >= 6 ? fields.mid(5).join(' ').toStdString() : std::string();
            continue;
        }
        if (!line.startsWith("Rss:"))
            continue;
        const long kb = line.mid(4).trimmed().split(' ').value(0).toLong();
        map.residentKb += kb;
        if (name == "[heap]")
            map.heapKb += kb;
        else if (name.empty() || name[0] == '[')
            map.anonymousKb += kb;
        else if (name.find(".so") != std::string::npos)
            map.librariesKb += kb;
        else
            map.otherFilesKb += kb;
        if (!name.empty() && name[0] != '[')
            map.byFile[name.substr(name.find_last_of('/') + 1)] += kb;
    }
    return map;
}

void printMemory(const char* stage)
{
    const MemoryMap map = readMemoryMap();
    std::printf("%-46s resident %6.1f MB = heap %5.1f + anonymous %5.1f + libraries %5.1f + other files %4.1f\n",
                stage, map.residentKb / 1024.0, map.heapKb / 1024.0, map.anonymousKb / 1024.0,
                map.librariesKb / 1024.0, map.otherFilesKb / 1024.0);
    std::fflush(stdout);
}

void printLargestFiles()
{
    const MemoryMap map = readMemoryMap();
    std::vector<std::pair<long, std::string>> files;
    for (const auto& [name, kb] : map.byFile)
        files.emplace_back(kb, name);
    std::sort(files.rbegin(), files.rend());
    std::printf("largest mapped files:");
    for (size_t index = 0; index < std::min<size_t>(files.size(), 8); ++index)
        std::printf(" %s %.1f MB%s", files[index].second.c_str(), files[index].first / 1024.0,
                    index + 1 < std::min<size_t>(files.size(), 8) ? "," : "\n");
}

// What the card pictures' store holds: the pixels of the drawings it keeps.
void printPictureMemory(app::Program& program)
{
    std::printf("%-46s %5.1f MB of its budget of %.0f MB\n", "card pictures kept",
                program.cardPictures().heldBytes() / 1048576.0, program.cardPictures().budget() / 1048576.0);
    printLargestFiles();
    std::fflush(stdout);
}

// Opens a board from the menu and plays its game to its end, pressing the
// cards of each pair in turn.
void playBoard(app::TMainForm& menu, boards::BoardForm& board, int button)
{
    QTimer::singleShot(0, &board, [&board] {
        boards::BoardEngine& engine = board.engine();
        std::vector<bool> done(boards::CardCount, false);
        for (int first = 0; first < boards::CardCount; ++first) {
            if (done[first])
                continue;
            for (int second = first + 1; second < boards::CardCount; ++second) {
                const QString a = QString::number(engine.state().CardValues[first]);
                const QString b = QString::number(engine.state().CardValues[second]);
                if (!done[second] && engine.rules().isPair(a, b)) {
                    QTest::mouseClick(board.card(first), Qt::LeftButton);
                    QTest::mouseClick(board.card(second), Qt::LeftButton);
                    done[first] = done[second] = true;
                    break;
                }
            }
        }
        if (!engine.gameComplete())
            std::fprintf(stderr, "%s: the game did not end\n", qPrintable(board.objectName()));
        board.SpeedButton2Click();
    });
    menu.GameButtonClick(button);
}

// The sound font loads in the background, at the lowest priority, once the
// first tune is asked for: a few seconds see it in on all but a busy machine.
void waitForTheSoundFont()
{
    wait(5000);
}

int measureMemory(app::Kippamoo& game, int menuSeconds, int boardCount)
{
    app::Program& program = game.program();
    printMemory("event loop running");
    waitUntil([&] { return program.windowsInCreationOrder().size() == 12; });
    printMemory("every window made");
    waitUntil([&] { return program.mainForm().MediaPlayer1->isOpen(); });
    printMemory("first tune started");
    waitForTheSoundFont();
    printMemory("sound font loaded");
    wait(menuSeconds * 1000);
    const std::string onMenu = "after " + std::to_string(menuSeconds) + " s on the menu with music";
    printMemory(onMenu.c_str());
    printLargestFiles();
    program.mainForm().settings().CountdownOn = false;
    for (int button = 0; button < boardCount; ++button)
        playBoard(program.mainForm(), program.board(button), button);
    if (boardCount > 0) {
        const std::string played = "after playing " + std::to_string(boardCount) + " boards once";
        printMemory(played.c_str());
        printPictureMemory(program);
    }
    return 0;
}

// ---------------------------------------------------------------- latency

// Notes the end of a window's paint: the time the event loop comes back after
// the last paint event its widgets received (the frame has then been handed
// to the display).
class PaintEnd final : public QObject {
public:
    explicit PaintEnd(QWidget& window)
    {
        watch(&window);
        for (QWidget* child : window.findChildren<QWidget*>())
            watch(child);
    }
    double endedAt() const { return m_endedAt; }
    bool painted() const { return m_endedAt > 0; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_pending) {
            m_pending = true;
            QTimer::singleShot(0, this, [this] {
                m_pending = false;
                m_endedAt = nowMilliseconds();
            });
        }
        return false;
    }

private:
    void watch(QWidget* widget) { widget->installEventFilter(this); }

    bool m_pending = false;
    double m_endedAt = 0;
};

// Returns once the X server has carried out every request sent to it before,
// among them the copy of the frame last painted onto the screen. Without an X
// display (the headless platform) there is nothing to wait for.
void waitForTheXServer()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr; // none offscreen
    if (!connection)
        return;
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

struct BoardTimes {
    double open = 0;
    double onScreen = 0; // the board's first frame copied to the screen by the X server
    double face = 0;
};

// Presses a game button, waits for the board's first paint, presses a card and
// waits for its paint, then closes the board.
BoardTimes openAndTurn(app::TMainForm& menu, boards::BoardForm& board, int button)
{
    BoardTimes times;
    auto boardPaint = std::make_unique<PaintEnd>(board);
    const double pressed = nowMilliseconds();
    QTimer::singleShot(0, &board, [&] {
        waitUntil([&] { return boardPaint->painted(); });
        times.open = boardPaint->endedAt() - pressed;
        waitForTheXServer(); // a child presses a card on a board that is on the screen
        times.onScreen = nowMilliseconds() - pressed;
        boards::CardWidget& card = *board.card(0);
        PaintEnd cardPaint(card);
        const double cardPressed = nowMilliseconds();
        QTest::mouseClick(&card, Qt::LeftButton);
        waitUntil([&] { return cardPaint.painted(); });
        times.face = cardPaint.endedAt() - cardPressed;
        board.SpeedButton2Click();
    });
    QTest::mouseClick(menu.gameButton(button), Qt::LeftButton);
    return times;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.empty() ? 0 : values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

int measureLatency(app::Kippamoo& game, int rounds)
{
    app::Program& program = game.program();
    waitUntil([&] { return program.windowsInCreationOrder().size() == 12; });
    waitForTheSoundFont();
    program.mainForm().settings().CountdownOn = false;
    // Each board is opened twice running; every round after the first opens
    // it again after the other boards.
    std::vector<double> open[3], onScreen[3], face[3];
    const char* const openings[3] = {"first time", "after another board", "same board at once"};
    for (int round = 0; round < rounds; ++round) {
        for (int button = 0; button < app::TMainForm::gameButtonCount(); ++button) {
            boards::BoardForm& board = program.board(button);
            for (int repeat = 0; repeat < 2; ++repeat) {
                board.engine().PlayBtnClick(); // every opening turns a face-down card
                const BoardTimes times = openAndTurn(program.mainForm(), board, button);
                const int opening = repeat == 1 ? 2 : round == 0 ? 0 : 1;
                open[opening].push_back(times.open);
                onScreen[opening].push_back(times.onScreen);
                face[opening].push_back(times.face);
                wait(50);
            }
        }
    }
    const QSize screen = program.mainForm().screen()->size();
    std::printf("screen %dx%d, %d boards, medians (max)\n", screen.width(), screen.height(),
                app::TMainForm::gameButtonCount());
    const auto print = [&](const char* what, std::vector<double>(&times)[3], const char* aim) {
        std::printf("%s:", what);
        for (int opening = 0; opening < 3; ++opening) {
            if (!times[opening].empty())
                std::printf(" %s %.1f ms (%.1f);", openings[opening], median(times[opening]),
                            *std::max_element(times[opening].begin(), times[opening].end()));
        }
        std::printf(" aim: %s\n", aim);
    };
    print("press on a game button to the board's first full paint", open, "under 50 ms");
    print("the same, to that frame on the screen (the X server done with it)", onScreen, "under 50 ms");
    print("press on a card to its face painted", face, "within 16 ms");
    return 0;
}

// ---------------------------------------------------------------- idle

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double coreShareOver(int seconds)
{
    const double cpuBefore = processCpuSeconds();
    const double before = nowMilliseconds();
    wait(seconds * 1000);
    return 100.0 * (processCpuSeconds() - cpuBefore) / ((nowMilliseconds() - before) / 1000.0);
}

int measureIdle(app::Kippamoo& game, int seconds, const std::string& sound)
{
    app::Program& program = game.program();
    waitUntil([&] { return program.windowsInCreationOrder().size() == 12; });
    waitForTheSoundFont();
    app::TMainForm& menu = program.mainForm();
    if (sound == "off") { // as the options dialog does when its sound box is cleared
        menu.settings().SoundOn = false;
        menu.MediaPlayer1->close();
    }
    menu.settings().CountdownOn = false;
    wait(2000); // the start's own work settles
    const double onMenu = coreShareOver(seconds);
    double onBoard = 0;
    boards::BoardForm& board = program.board(0);
    QTimer::singleShot(0, &board, [&] {
        wait(1000);
        onBoard = coreShareOver(seconds);
        board.SpeedButton2Click();
    });
    board.ShowModal();
    std::printf("idle, sound %s: %.2f %% of a core on the menu, %.2f %% on a board without countdown, over %d s "
                "each (aim: 0 without sound, at most 1.5 with music)\n",
                sound.c_str(), onMenu, onBoard, seconds);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    const auto number = [&](int index, int fallback) { return argc > index ? std::atoi(argv[index]) : fallback; };
    const std::string sound = mode == "idle" && argc > 3 ? argv[3] : "music";
    if (mode != "memory" && mode != "latency" && mode != "idle") {
        std::fprintf(stderr, "usage: runtime_bench memory [menu-seconds] [boards] | latency [rounds] | "
                             "idle [seconds] [music|off|none]\n");
        return 2;
    }
    if (sound == "none")
        setenv("SDL_AUDIODRIVER", "no-such-output", 1);
    int qtArgc = 1;
    app::Kippamoo game(qtArgc, argv);
    CountedBoxes boxes;
    platform::setMessageBoxes(&boxes);
    int status = 1;
    QTimer::singleShot(0, [&] {
        if (mode == "memory")
            status = measureMemory(game, number(2, 60), number(3, app::TMainForm::gameButtonCount()));
        else if (mode == "latency")
            status = measureLatency(game, number(2, 2));
        else
            status = measureIdle(game, number(2, 30), sound);
        QCoreApplication::exit(0);
    });
    game.run();
    platform::setMessageBoxes(nullptr);
    game.closeWindows();
    return status;
}
