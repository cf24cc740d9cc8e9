// Measures the game's start-up against a bare Qt window, a program of its own
// that links Qt Widgets and nothing else: the time from starting the process
// to its main window's first paint, and the peak memory, as medians of
// several runs taken in turns. Run it on an X display (Xvfb):
//   xvfb-run -a -s "-screen 0 800x600x24" startup_bench [runs]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

long long monotonicMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

struct Sample {
    double milliseconds = 0; // to the first paint
    double megabytes = 0;    // peak, at the first paint
    double readyMilliseconds = 0; // to the end of the start
    double readyMegabytes = 0;
    double cpuMilliseconds = 0; // processor time used until the first paint
};

bool runOnce(const std::string& probe, Sample& sample)
{
    int output[2];
    if (pipe(output) != 0)
        return false;
    const long long started = monotonicMicroseconds();
    const pid_t child = fork();
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        execl(probe.c_str(), probe.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(output[1]);
    std::string text;
    char buffer[256];
    ssize_t count;
    while ((count = read(output[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(count));
    close(output[0]);
    int status = 0;
    waitpid(child, &status, 0);
    long long paintedAt = 0, readyAt = 0, cpu = 0;
    long peakKilobytes = 0, readyPeakKilobytes = 0;
    if (std::sscanf(text.c_str(), "painted_us %lld peak_kb %ld ready_us %lld ready_peak_kb %ld cpu_us %lld",
                    &paintedAt, &peakKilobytes, &readyAt, &readyPeakKilobytes, &cpu) != 5)
        return false;
    sample.milliseconds = static_cast<double>(paintedAt - started) / 1000.0;
    sample.megabytes = static_cast<double>(peakKilobytes) / 1024.0;
    sample.readyMilliseconds = static_cast<double>(readyAt - started) / 1000.0;
    sample.readyMegabytes = static_cast<double>(readyPeakKilobytes) / 1024.0;
    sample.cpuMilliseconds = static_cast<double>(cpu) / 1000.0;
    return true;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 15;
    const std::string self(argv[0]);
    const std::string folder = self.substr(0, self.find_last_of('/') + 1);
    const std::string gameProbe = folder + "startup_probe", bareProbe = folder + "bare_window_probe";
    std::vector<double> gameTimes, bareTimes, gameMemory, bareMemory, gameReady, gameReadyMemory, gameCpu, bareCpu;
    for (int run = 0; run < runs + 1; ++run) {
        Sample game, bare;
        if (!runOnce(gameProbe, game) || !runOnce(bareProbe, bare)) {
            std::fprintf(stderr, "a probe run failed (is DISPLAY set?)\n");
            return 1;
        }
        if (run == 0)
            continue; // the first run only warms the file cache
        gameTimes.push_back(game.milliseconds);
        bareTimes.push_back(bare.milliseconds);
        gameMemory.push_back(game.megabytes);
        gameReady.push_back(game.readyMilliseconds);
        gameCpu.push_back(game.cpuMilliseconds);
        bareCpu.push_back(bare.cpuMilliseconds);
        gameReadyMemory.push_back(game.readyMegabytes);
        bareMemory.push_back(bare.megabytes);
    }
    const double gameTime = median(gameTimes), bareTime = median(bareTimes);
    std::printf("runs: %d each, medians\n", runs);
    std::printf("start to first paint: game %.1f ms, bare window %.1f ms, ratio %.2f (aim: at most 1.15)\n",
                gameTime, bareTime, gameTime / bareTime);
    // Processor time depends less on what else the machine is doing than the clock does.
    std::printf("processor time to first paint: game %.1f ms, bare window %.1f ms, ratio %.2f\n", median(gameCpu),
                median(bareCpu), median(gameCpu) / median(bareCpu));
    std::printf("peak memory at first paint: game %.1f MB, bare window %.1f MB\n", median(gameMemory),
                median(bareMemory));
    std::printf("start finished (every window made, first tune started): %.1f ms, peak memory %.1f MB\n",
                median(gameReady), median(gameReadyMemory));
    return 0;
}
